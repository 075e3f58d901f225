// The menus walked with a pad alone and with the keyboard alone, on the
// shipped scenes: from the menu through the gun shop into the first level,
// and from its complete panel on with Next. The fight in between is the
// autoplay bot's; every menu step is the device's.
#include "e2e/ui_driver.h"
#include "platform/ui/ui_system.h"

namespace game::test {
namespace {

struct Device {
  const char* name;
  void (UiDriver::*press)(const std::string&);
  const char* confirm;
  const char* back;
  const char* down;
  const char* up;
};
const Device kPad{"pad", &UiDriver::pad, "a", "b", "dpdown", "dpup"};
const Device kKeys{"keyboard", &UiDriver::key, "return", "escape", "down", "up"};

struct Walk {
  UiDriver& ui;
  const Device& d;
  void press(const char* which, float seconds = 0.3f) {
    (ui.*d.press)(which);
    ui.g.seconds(seconds);
  }
  // The object the focus ring is on.
  std::string focused() {
    const auto* f = fo::UiSystem::of(ui.g.engine())->focus().focused();
    return f ? f->object().path() : "(nothing)";
  }
  // Adverts over the game close with the confirm button, as the player would.
  void closeAdverts() {
    for (int i = 0; i < 5 && ui.shown("AdOverlay/FullScreen"); ++i) press(d.confirm);
  }
};

void walkToANextLevel(const Device& device) {
  SCOPED_TRACE(device.name);
  Game g;
  UiDriver ui(g);
  Walk w{ui, device};
  g.engine().scenes().loadSceneNow(1);
  g.seconds(0.5f);
  ASSERT_TRUE(ui.shown("MenuCanvas/DailyReward")) << "a fresh save is greeted with the day's reward";
  w.press(device.confirm);  // Claim
  ASSERT_FALSE(ui.shown("MenuCanvas/DailyReward"));
  EXPECT_EQ(w.focused(), "MenuCanvas/MainMenu/Play");

  // Back out of the quit dialog, then into the modes and back out of them.
  w.press(device.back);
  ASSERT_TRUE(ui.shown("MenuCanvas/QuitDialog"));
  EXPECT_EQ(w.focused(), "MenuCanvas/QuitDialog/Window/No");
  w.press(device.back);
  EXPECT_FALSE(ui.shown("MenuCanvas/QuitDialog"));
  w.press(device.confirm);  // Play
  ASSERT_TRUE(ui.shown("MenuCanvas/ModePanel"));
  EXPECT_EQ(w.focused(), "MenuCanvas/ModePanel/Easy");
  w.press(device.down);
  EXPECT_EQ(w.focused(), "MenuCanvas/ModePanel/Challenge");
  w.press(device.up);
  w.press(device.confirm);  // Easy
  EXPECT_EQ(MainMenuShooting::modeNum, 1);
  ASSERT_TRUE(ui.shown("MenuCanvas/LevelSelection"));
  EXPECT_EQ(w.focused(), "MenuCanvas/LevelSelection/Grid/Level1/Unlocked") << "the latest level open";
  w.press(device.confirm);
  ASSERT_TRUE(ui.shown("MenuCanvas/GunSelection"));
  EXPECT_EQ(w.focused(), "MenuCanvas/GunSelection/Start");
  w.press(device.confirm, 1.0f);  // into the level
  w.closeAdverts();
  ASSERT_TRUE(gamecontroller::instance) << "the first level is loaded";
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 1);

  fo::bot::Options o;
  o.maxSeconds = 200;
  const fo::bot::Outcome r = g.play(o);
  ASSERT_TRUE(r.win) << "the bot wins the level for the test";
  w.closeAdverts();
  ui.frames(2);
  EXPECT_EQ(w.focused(), "LevelHUD/HUDCanvas/Complete/Next");
  w.press(device.confirm, 1.0f);  // Next
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 2);
  EXPECT_TRUE(gamecontroller::isNext);
  EXPECT_EQ(g.scene(), 3) << "level 2 plays in the second environment";
}

TEST(MenusWithoutAPointer, APadAloneGoesFromTheMenuThroughTheGunShopToAWonLevelAndPressesNext) {
  walkToANextLevel(kPad);
}

TEST(MenusWithoutAPointer, TheKeyboardAloneDoesTheSame) { walkToANextLevel(kKeys); }

}  // namespace
}  // namespace game::test
