#pragma once
// The cash a won level pays, line by line as the complete panel shows it.
#include <cstdint>

namespace game {

struct LevelReward {
  int32_t kills;       // 100 per enemy the level started with
  int32_t headShots;   // 100 per head-shot kill since the process started
  int32_t bodyShots;   // 100 per body-shot kill since the process started
  int32_t levelBonus;  // 500 x the level number
  int32_t total;       // their sum
};

// Every line and the sum stop at the 32-bit limits instead of wrapping.
LevelReward levelReward(int startEnemies, int headShotKills, int bodyShotKills, int level);

}  // namespace game
