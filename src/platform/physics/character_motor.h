#pragma once
// Capsule movement for walking characters: sweeps the capsule along a
// displacement and slides along what it meets, climbs steps up to stepOffset,
// stands on slopes up to slopeLimit and reports the ground. The capsule is
// centred on the object's position + center; it ignores the colliders of its
// own object and descendants, so the player may carry a CapsuleCollider for
// triggers and enemy shots.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"
#include "platform/physics/ray_hit.h"

namespace fo {

enum MotorFlags : uint32_t {
  MotorNone = 0,
  MotorSides = 1,  // something blocked the horizontal movement
  MotorAbove = 2,  // the head met a ceiling
  MotorBelow = 4,  // standing on walkable ground after the move
};

class CharacterMotor : public Component {
 public:
  float radius = 0.4f;      // metres, > 0
  float height = 1.8f;      // end to end, >= 2 * radius
  Vec3 center{0, 0, 0};     // capsule centre offset from the object, world axes
  float stepOffset = 0.3f;  // tallest step climbed, metres
  float slopeLimit = 45;    // steepest walkable slope, degrees
  float skinWidth = 0.02f;  // kept clear of surfaces, metres
  uint32_t mask = physics::kDefaultMask;  // layers that block the capsule

  static void describe(TypeBuilder<CharacterMotor>& t);

  // Moves the object by `displacement` (metres, world space; gravity is the
  // caller's) as far as the world lets it. Returns MotorFlags.
  uint32_t move(Vec3 displacement);
  // Changes the height (crouch) keeping the feet in place; refuses (false)
  // to grow into a ceiling.
  bool setHeight(float newHeight);

  bool grounded() const { return grounded_; }
  Vec3 groundNormal() const { return groundNormal_; }
  Vec3 velocity() const { return velocity_; }  // of the last move, per fixed step

 private:
  bool grounded_ = false;
  Vec3 groundNormal_{0, 1, 0};
  // The ground ray of standing still: asked again each step from the same
  // spot, it is answered from here until something is put on its line.
  RayMemo groundMemo_;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace fo
