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

// The animal-hunt menu with a pad: A opens the hunt's gun and level choice,
// and B on its main panel goes back to the Field Ops menu.
TEST(MenusWithoutAPointer, ThePadWalksTheAnimalHuntMenuAndBacksOutOfIt) {
  Game g;
  UiDriver ui(g);
  Walk w{ui, kPad};
  g.engine().scenes().loadSceneNow(9);
  g.seconds(0.5f);
  EXPECT_EQ(w.focused(), "HuntCanvas/Main/MainPanel/Hunt");
  w.press("b", 1.0f);
  EXPECT_EQ(g.scene(), 1) << "back in the Field Ops menu";
  g.engine().scenes().loadSceneNow(9);
  g.seconds(0.5f);
  w.press("a");
  ASSERT_TRUE(ui.shown("HuntCanvas/GunSelection"));
  EXPECT_EQ(w.focused(), "HuntCanvas/GunSelection/TakeAll");
}

// Escape pauses; the pause panel's settings open with the keys; Escape backs
// out of the settings (the game stays paused), and once more resumes.
TEST(MenusWithoutAPointer, EscapeBacksOutOfThePauseSettingsBeforeItResumes) {
  Game g;
  g.start(1, 3);
  UiDriver ui(g);
  Walk w{ui, kKeys};
  w.press("escape");
  ASSERT_EQ(g.engine().timeScale(), 0);
  EXPECT_EQ(w.focused(), "LevelHUD/HUDCanvas/Pause/Resume");
  w.press("down");  // the first press shows the ring where it is
  w.press("down");
  w.press("down");
  EXPECT_EQ(w.focused(), "LevelHUD/HUDCanvas/Pause/Settings");
  w.press("return");
  ASSERT_TRUE(ui.shown("LevelHUD/HUDCanvas/Settings"));
  EXPECT_EQ(w.focused(), "LevelHUD/HUDCanvas/Settings/InvertY");
  w.press("escape");
  EXPECT_FALSE(ui.shown("LevelHUD/HUDCanvas/Settings"));
  EXPECT_EQ(g.engine().timeScale(), 0) << "backing out of the settings leaves the game paused";
  EXPECT_TRUE(ui.shown("LevelHUD/HUDCanvas/Pause"));
  w.press("escape");
  EXPECT_EQ(g.engine().timeScale(), 1);
  EXPECT_FALSE(ui.shown("LevelHUD/HUDCanvas/Pause"));
}

}  // namespace
}  // namespace game::test
