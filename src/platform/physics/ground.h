#pragma once
// Where walkable ground is under a point: for things that stand on
// surfaces they do not collide with as they move (navigation agents).
#include <optional>

#include "platform/engine/math.h"

namespace fo {

class Object;
class PhysicsSystem;

// The height of the first surface of what never moves (the terrain, rocks,
// walls, ramps: not bodies) a ray down from `reach` metres above `at` meets
// within `reach` below it, if that surface is walkable (it faces up more
// than it leans); colliders on `ignore` and below it are skipped.
std::optional<float> groundHeight(PhysicsSystem& world, Vec3 at, float reach, const Object* ignore);

}  // namespace fo
