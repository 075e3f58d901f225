#include "platform/physics/ground.h"

#include "platform/physics/physics_system.h"

namespace fo {

namespace {
constexpr float kWalkableNormalY = 0.7071f;  // 45 degrees
}

std::optional<float> groundHeight(PhysicsSystem& world, Vec3 at, float reach, const Object* ignore) {
  RayHit hit;
  if (!world.raycast(at + Vec3{0, reach, 0}, {0, -1, 0}, hit, 2 * reach, physics::kDefaultMask, ignore))
    return std::nullopt;
  if (hit.normal.y < kWalkableNormalY) return std::nullopt;
  return hit.point.y;
}

}  // namespace fo
