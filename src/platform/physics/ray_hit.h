#pragma once
// The record of a cast that hit something, and the masks casts take.
#include <cstdint>
#include <limits>

#include "platform/engine/math.h"

namespace fo {

class Collider;
class Object;
class RigidBody;
class Transform;

struct RayHit {
  Collider* collider = nullptr;   // the collider hit (never a trigger)
  Object* object = nullptr;       // the collider's object
  RigidBody* rigidbody = nullptr; // the body the collider is part of, or nullptr
  Transform* transform = nullptr; // the collider's object's transform
  Vec3 point{0, 0, 0};            // world space
  Vec3 normal{0, 1, 0};           // surface normal at the hit, unit length
  float distance = 0;             // metres from the origin along the direction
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
