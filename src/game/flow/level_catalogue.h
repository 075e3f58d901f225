#pragma once
// What a level is, by its number: the environment scene it plays in, the
// enemy count it starts with when reached through next level, and whether
// it is a sniper level. Every mode shares these rules.
namespace game::levels {

inline constexpr int kBootScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kFirstEnvironment = 2;   // build indices 2 .. 8
inline constexpr int kEnvironmentCount = 7;
inline constexpr int kLastRoutedLevel = 42;   // levels 1 .. 42 have a scene
inline constexpr int kNextLevelFallback = kMenuScene;
inline constexpr int kGunShopFallback = 8;

// ((level - 1) mod 7) + 2 for levels 1 .. 42, else `fallback`.
int sceneOfLevel(int level, int fallback);
// 4 for levels 2 and 5, 5 for levels 3, 4 and 12, 6 for every other level.
int nextLevelEnemyCount(int level);
// 5, 12, 19, 26, 33, 40 and 47.
bool isSniperLevel(int level);

// The next-level router: adds 1 to LevelSelectionShooting.levelNumber, sets
// MainMenuShooting.totalEnemiesInLevel by the next-level rule and returns
// the scene to load (the menu scene past level 42).
int advanceToNextLevel();
// The gun shop's router: the scene of the chosen level, scene 8 for a
// number without a scene of its own.
int gunShopScene();

}  // namespace game::levels
