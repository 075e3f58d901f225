#pragma once
// One level's own enemies in a scene that several levels share: the
// soldier and zombie templates by slot, the spawn points and each slot's
// patrol route. The roster takes the set of the running level in place of
// its own lists, so levels 2, 9, 16 ... of one scene each play their own
// spawn set, routes and mix of soldiers.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace game {

class LevelEnemySet : public fo::Component {
 public:
  int levelNumber = 0;                        // the level this set is for
  std::vector<fo::TemplateRef> enemies;       // soldiers of modes 1 and 2, by slot
  std::vector<fo::TemplateRef> skeletonArmy;  // zombies of mode 3, by slot
  std::vector<fo::ObjectRef> instantiatePoint;  // spawn points, by slot
  // By slot: an object whose first four children are the soldier's
  // waypoints; an empty entry keeps the template's named waypoints.
  std::vector<fo::ObjectRef> routes;

  static void describe(fo::TypeBuilder<LevelEnemySet>& t) {
    using L = LevelEnemySet;
    t.name("LevelEnemySet")
        .field("levelNumber", &L::levelNumber)
        .field("enemies", &L::enemies)
        .field("skeletonArmy", &L::skeletonArmy)
        .field("instantiatePoint", &L::instantiatePoint)
        .field("routes", &L::routes);
  }
};

}  // namespace game
