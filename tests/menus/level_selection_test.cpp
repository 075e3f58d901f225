#include <gtest/gtest.h>

#include <string>

#include "game/flow/level_catalogue.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "menu_fixture.h"
#include "platform/ui/button.h"

namespace game::test {
namespace {

const std::string kGrid = kCanvas + "/LevelSelection/Grid/Level";

class LevelSelection : public MenuTest {
 protected:
  // The number of open levels the screen shows, checking that every level
  // shows exactly one face and that the open ones lead the list.
  int openLevels() {
    int open = 0;
    for (int level = 1; level <= LevelSelectionShooting::kButtons; ++level) {
      const bool unlocked = shown(kGrid + std::to_string(level) + "/Unlocked");
      EXPECT_NE(unlocked, shown(kGrid + std::to_string(level) + "/Locked")) << "level " << level;
      if (unlocked) {
        EXPECT_EQ(open++, level - 1) << "level " << level << " opens past a locked one";
      }
    }
    return open;
  }
  void chooseMode(int mode) {
    MainMenuShooting& menu = *MainMenuShooting::ins;
    menu.BackButtonLevelSelectio();
    menu.Play();
    mode == 1 ? menu.EasyMode() : mode == 2 ? menu.ChallengeMode() : menu.ZombieMode();
    step(7);  // past the 0.1 s refresh
  }
};

TEST_F(LevelSelection, RecordOpensTheLevelAfterIt) {
  const struct { int record; int open; } cases[] = {{0, 1}, {-3, 1}, {1, 2}, {5, 6}, {40, 41}, {42, 41}, {1000, 41}};
  openMenu();
  for (const auto& c : cases) {
    fo::store().setInt("Levels1", c.record);
    chooseMode(1);
    EXPECT_EQ(openLevels(), c.open) << "record " << c.record;
  }
}

TEST_F(LevelSelection, EachModeShowsItsOwnRecord) {
  fo::store().setInt("Levels1", 10);
  fo::store().setInt("Levels2", 2);
  openMenu();
  chooseMode(2);
  EXPECT_EQ(openLevels(), 3);
  chooseMode(1);
  EXPECT_EQ(openLevels(), 11);
  chooseMode(3);
  EXPECT_EQ(openLevels(), 1) << "a mode never played opens level 1 only";
}

TEST_F(LevelSelection, RefreshWaitsATenthOfASecondOfGameTime) {
  fo::store().setInt("Levels1", 5);
  openMenu();
  MainMenuShooting::ins->EasyMode();
  step(3);
  EXPECT_EQ(openLevels(), 1) << "the faces the scene gives, until the refresh";
  step(4);
  EXPECT_EQ(openLevels(), 6);
}

// Both ways into a level agree: a level button passes its own number and
// the count next level would give it.
TEST_F(LevelSelection, UnlockedFacesPassTheLevelAndItsNextLevelCount) {
  openMenu();
  for (int level = 1; level <= LevelSelectionShooting::kButtons; ++level) {
    const auto& events = component<fo::Button>(kGrid + std::to_string(level) + "/Unlocked").onClick;
    fo::fire(events, {});
    EXPECT_EQ(LevelSelectionShooting::levelNumber, level);
    EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, levels::nextLevelEnemyCount(level)) << "level " << level;
  }
}

TEST_F(LevelSelection, LockedFacesShowTheMessageAndItCloses) {
  fo::store().setInt("Levels1", 0);  // not the first run: no daily reward over the menu
  openMenu();
  MainMenuShooting::ins->EasyMode();
  step(7);
  tap(kGrid + "9/Locked");
  EXPECT_TRUE(shown(kCanvas + "/LockedLevel"));
  EXPECT_TRUE(shown(kCanvas + "/LevelSelection")) << "the player stays on the screen";
  tap(kCanvas + "/LockedLevel/Window/Close");
  EXPECT_FALSE(shown(kCanvas + "/LockedLevel"));
}

}  // namespace
}  // namespace game::test
