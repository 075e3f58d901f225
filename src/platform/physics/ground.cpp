/*
 * Turns one downward ray into a standing height, or nothing.
 */
#include "platform/physics/ground.h"

#include "platform/physics/physics_system.h"

namespace fo {

namespace {
constexpr float kWalkableNormalY = 0.7071f;  // 45 degrees
}

std::optional<float> groundHeight(PhysicsSystem& world, Vec3 at, float reach, const Object* ignore) {
  RayHit hit;
  // With reach 2 at height 5, the ray runs from 7 down to 3.
  if (!world.groundRay(at + Vec3{0, reach, 0}, 2 * reach, hit, physics::kDefaultMask, ignore))
    return std::nullopt;
  if (hit.normal.y < kWalkableNormalY) return std::nullopt;
  return hit.point.y;
}

}  // namespace fo
