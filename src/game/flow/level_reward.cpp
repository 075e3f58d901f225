/*
 * Multiplies each count by its rate and sums the lines, clamping at every step. Level 3 with 10
 * enemies, 2 head shots and 8 body shots gives 1500 + 200 + 1000 + 800 = 3500.
 */
#include "game/flow/level_reward.h"

#include "game/flow/progress.h"

namespace game {
namespace {
constexpr int kPerKill = 100;
constexpr int kPerLevel = 500;
}  // namespace

LevelReward levelReward(int startEnemies, int headShotKills, int bodyShotKills, int level) {
  using progress::saturatingAdd;
  using progress::saturatingMul;
  LevelReward r{};
  r.kills = saturatingMul(startEnemies, kPerKill);
  r.headShots = saturatingMul(headShotKills, kPerKill);
  r.bodyShots = saturatingMul(bodyShotKills, kPerKill);
  r.levelBonus = saturatingMul(level, kPerLevel);
  r.total = saturatingAdd(saturatingAdd(saturatingAdd(r.levelBonus, r.headShots), r.kills), r.bodyShots);
  return r;
}

}  // namespace game
