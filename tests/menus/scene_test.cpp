/*
 * Takes the menu scene from its data to a played level. The first checks read the content folder
 * directly: the scene must validate without errors and stand at index 1 of the build list. The
 * others open it in the fixture's engine, where one walks the object tree for buttons and one taps
 * through the panels in order, since a tap works only on what the tap before it opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/register.h"
#include "game/menus/main_menu_shooting.h"
#include "game/menus/register.h"
#include "menu_fixture.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

TEST_F(MenuTest, ShippedMenuSceneValidates) {
  const auto errors =
      fo::validateFile(FO_CONTENT_DIR, std::string(FO_CONTENT_DIR) + "/scenes/menu.json", false);
  for (const fo::LoadError& e : errors) ADD_FAILURE() << e.text();
}

TEST_F(MenuTest, MenuIsTheSecondSceneOfTheBuild) {
  fo::Engine e;
  e.scenes().setContentDir(FO_CONTENT_DIR);
  EXPECT_TRUE(e.scenes().loadBuildList().empty());
  EXPECT_EQ(e.scenes().scenePath(0), std::string(FO_CONTENT_DIR) + "/scenes/boot.json");
  EXPECT_EQ(e.scenes().scenePath(1), std::string(FO_CONTENT_DIR) + "/scenes/menu.json");
}

TEST_F(MenuTest, EveryButtonHasALabel) {
  openMenu();
  int buttons = 0;
  // Held in a std::function because the lambda has to call itself for the children.
  std::function<void(fo::Object&)> visit = [&](fo::Object& o) {
    if (o.getComponent<fo::Button>()) {
      ++buttons;
      const fo::Text* label = o.getComponentInChildren<fo::Text>(true);
      EXPECT_TRUE(label && !label->text().empty()) << o.path();
    }
    for (fo::Object* c : o.children()) visit(*c);
  };
  visit(at(kCanvas));
  // Without a floor on the count, a walk that met no button would pass unchecked; it must find
  // more than 82.
  EXPECT_GT(buttons, 2 * 41) << "the walk reached the level buttons";
}

// Main menu to the level with taps only, as a player on a phone, and with
// the mouse, as one at a desk.
TEST_F(MenuTest, FromTheMainMenuToALevelByTouchOrMouse) {
  for (bool mouse : {false, true}) {
    // The first pass claims the reward and spends cash, so the mouse pass needs a fresh store and
    // class-wide values to end on the same numbers.
    resetProcessState();
    fo::store().setInt("Levels1", 2);
    openMenu();
    tap(kCanvas + "/DailyReward/Window/Claim", mouse);
    tap(kCanvas + "/MainMenu/Play", mouse);
    tap(kCanvas + "/ModePanel/Easy", mouse);
    step(7);
    tap(kCanvas + "/LevelSelection/Grid/Level3/Unlocked", mouse);
    EXPECT_TRUE(shown(kGunSel)) << mouse;
    tap(kGuns + "/GunPanel/Tabs/TabMagazines", mouse);
    tap(kGuns + "/MagazinePanel/BuyButton", mouse);
    EXPECT_EQ(text(kCanvas + "/TopBar/Cash"), std::to_string(1000 - 600)) << mouse;
    tap(kGuns + "/MagazinePanel/Tabs/TabGuns", mouse);
    tap(kGunSel + "/Start", mouse);
    EXPECT_EQ(engine->scenes().currentIndex(), 4) << "level 3 plays in scene 4; mouse " << mouse;
    EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, 5) << mouse;
  }
}

}  // namespace
}  // namespace game::test
