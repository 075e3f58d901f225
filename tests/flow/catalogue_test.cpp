/*
 * Checks the level routing functions directly, with no engine; the level number and enemy total
 * they work on are class-wide statics, so the tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/flow/level_catalogue.h"

namespace game::test {
namespace {

TEST(LevelCatalogue, EveryLevelWalksTheSevenEnvironmentsAndBothRoutersAgree) {
  for (int level = 1; level <= 42; ++level) {
    const int scene = levels::sceneOfLevel(level, -1);
    // Scenes 2 to 8 repeat in cycles of seven levels: level 12 gives 11 % 7 + 2 = 6, a sniper
    // scene.
    EXPECT_EQ(scene, (level - 1) % 7 + 2);
    EXPECT_EQ(levels::sceneOfLevel(level, 8), scene);
    EXPECT_EQ(levels::isSniperLevel(level), scene == 6) << level;
  }
  // Outside 1 to 42 the second argument comes back unchanged, here 99.
  for (int level : {0, -3, 43, 47}) EXPECT_EQ(levels::sceneOfLevel(level, 99), 99) << level;
  EXPECT_TRUE(levels::isSniperLevel(47));
}

TEST(LevelCatalogue, NextLevelRouting) {
  struct Case {
    int from, level, enemies, scene;
    bool sniper;
  };
  for (Case c : {Case{4, 5, 4, 6, true}, Case{6, 7, 6, 8, false}, Case{11, 12, 5, 6, true},
                 Case{41, 42, 6, 8, false}, Case{42, 43, 6, 1, false}, Case{1, 2, 4, 3, false},
                 Case{2, 3, 5, 4, false}}) {
    resetProcessState();
    LevelSelectionShooting::levelNumber = c.from;
    EXPECT_EQ(levels::advanceToNextLevel(), c.scene) << "from " << c.from;
    EXPECT_EQ(LevelSelectionShooting::levelNumber, c.level);
    EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, c.enemies) << "from " << c.from;
    EXPECT_EQ(levels::isSniperLevel(c.level), c.sniper);
  }
  resetProcessState();
}

TEST(LevelCatalogue, GunShopFallsBackToScene8) {
  // For 7, 14 and 42 scene 8 is the regular answer; for 43, 47 and 0 it is the fallback.
  for (auto [level, scene] : {std::pair{7, 8}, {14, 8}, {42, 8}, {43, 8}, {47, 8}, {0, 8}, {1, 2}, {40, 6}}) {
    LevelSelectionShooting::levelNumber = level;
    EXPECT_EQ(levels::gunShopScene(), scene) << level;
  }
  LevelSelectionShooting::levelNumber = 0;
}

}  // namespace
}  // namespace game::test
