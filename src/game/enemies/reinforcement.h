#pragma once
// Which reinforcement wave a level asks for when a soldier's death leaves
// one enemy or none.
namespace game::reinforcement {

struct Wave {
  int budgetCost = 0;  // taken from EnemiesManager::howManyTimesInstantiate before asking
  int batch = 0;       // soldiers asked for; 0: the level has no waves
  bool randomBatch = false;  // draw the batch from kRandomMin .. kRandomMax instead
};

inline constexpr int kRandomMin = 2, kRandomMax = 6;

Wave waveOfLevel(int level);

// Lowers the running roster's budget by the level's cost and asks it for
// the level's batch. Nothing on levels without waves or without a roster.
void request(int level);

}  // namespace game::reinforcement
