/*
 * Maps a level number to its wave and passes that wave on to the running roster.
 */
#include "game/enemies/reinforcement.h"

#include "game/enemies/enemies_manager.h"
#include "platform/engine/random.h"

namespace game::reinforcement {

Wave waveOfLevel(int level) {
  switch (level) {
    case 8: case 9: case 10: case 12: case 16: case 17: case 20:
      return {2, 3, false};
    case 14: case 15: case 19: case 21:
      return {1, 4, false};
    default:
      // Reached only by levels not listed above, so a listed level keeps its fixed batch even if
      // it is past kLateLevel.
      if (level >= EnemiesManager::kLateLevel) return {1, 0, true};
      return {};
  }
}

void request(int level) {
  const Wave w = waveOfLevel(level);
  if (w.batch == 0 && !w.randomBatch) return;
  EnemiesManager* roster = EnemiesManager::ins.get();
  if (!roster) return;
  // Paid before the call, so the roster already sees the lowered budget.
  roster->howManyTimesInstantiate -= w.budgetCost;
  roster->IndoorAGainInstantiate(w.randomBatch ? fo::random().range(kRandomMin, kRandomMax) : w.batch);
}

}  // namespace game::reinforcement
