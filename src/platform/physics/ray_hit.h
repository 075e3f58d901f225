#pragma once
// The record of a cast that hit something, the memo of a cast made again
// and again, and the masks casts take.
#include <cstdint>
#include <limits>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace fo {

class Collider;
class Object;
class PhysicsSystem;
class RigidBody;
class Transform;
namespace physics_detail {
struct Body;
}

struct RayHit {
  Collider* collider = nullptr;   // the collider hit (never a trigger)
  Object* object = nullptr;       // the collider's object
  RigidBody* rigidbody = nullptr; // the body the collider is part of, or nullptr
  Transform* transform = nullptr; // the collider's object's transform
  Vec3 point{0, 0, 0};            // world space
  Vec3 normal{0, 1, 0};           // surface normal at the hit, unit length
  float distance = 0;             // metres from the origin along the direction
};

// The last answer of a ray cast again and again along one line (the gun's
// aim every step). PhysicsSystem::raycast with a memo gives that answer
// again without casting while the ray is the same and nothing has been put
// on it, nor its hit moved or gone, since; otherwise it casts and keeps the
// new answer. Either way the answer is the one a fresh cast gives.
class RayMemo {
 public:
  uint64_t reuses() const { return reuses_; }  // answers given again, for tests and benchmarks

 private:
  friend class PhysicsSystem;
  const PhysicsSystem* world_ = nullptr;
  Vec3 origin_{0, 0, 0}, direction_{0, 0, 0};
  float maxDistance_ = 0;
  uint32_t mask_ = 0;
  const Object* ignore_ = nullptr;
  bool hasHit_ = false;
  RayHit hit_;
  Ref<Collider> collider_;
  const physics_detail::Body* body_ = nullptr;
  uint64_t serial_ = 0;  // of the world's placings when the answer was last known good
  uint64_t reuses_ = 0;
};

namespace physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Casts longer than this are cut to it: Bullet needs finite ends.
inline constexpr float kMaxCastDistance = 100000;
inline constexpr int kIgnoreCastsLayer = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
// Every layer except the ignore-casts layer.
inline constexpr uint32_t kDefaultMask = ~(1u << kIgnoreCastsLayer);

constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

}  // namespace physics
}  // namespace fo
