#pragma once
// The roster of a level: places the level's enemies at its spawn slots when
// the level starts (zombies in mode 3) and later reinforcement batches asked
// for by dying soldiers, raising the level controller's counts for them.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class EnemiesManager : public fo::Component {
 public:
  static constexpr int kZombieMode = 3;
  static constexpr int kLateLevel = 22;  // from here on the budget allows four waves
  static constexpr int kEarlyBudget = 2, kLateBudget = 4;

  std::vector<fo::TemplateRef> enemies;       // soldiers of modes 1 and 2, by slot
  std::vector<fo::TemplateRef> skeletonArmy;  // zombies of mode 3, by slot
  std::vector<fo::ObjectRef> instantiatePoint;  // spawn points, by slot; positions only
  int instantiateTotalEnemies = 0;  // size of the batch being placed
  static inline fo::Ref<EnemiesManager> ins;
  int howManyTimesInstantiate = kEarlyBudget;  // reinforcement budget
  // By slot: the patrol route each soldier walks (an object whose first four
  // children are its waypoints); taken from the level's set when it has one.
  std::vector<fo::ObjectRef> routes;

  static void describe(fo::TypeBuilder<EnemiesManager>& t);

  void onStart() override;
  // Places a reinforcement batch of `instantiateEnemies`, unless the budget
  // has gone below 0.
  void IndoorAGainInstantiate(int instantiateEnemies);

 private:
  // Slots 0 .. instantiateTotalEnemies - 1 from the current mode's list.
  void placeBatch();
  // Takes the lists of the LevelEnemySet below the roster made for the
  // running level, when there is one.
  void takeLevelSet();
};

}  // namespace game
