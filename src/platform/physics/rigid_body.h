#pragma once
// A simulated (or kinematic) body made of the colliders on its object and on
// its descendants up to the next RigidBody. A kinematic body follows its
// object; a simulated one writes its pose back to the object after each step.
// Mass is centred at the object's origin.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {

class PhysicsSystem;
namespace physics_detail {
struct Body;
}

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Impulse,         // newton-seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

// Bits of RigidBody::constraints.
enum RigidBodyConstraint : int {
  FreezePositionX = 1, FreezePositionY = 2, FreezePositionZ = 4,
  FreezeRotationX = 8, FreezeRotationY = 16, FreezeRotationZ = 32,
  FreezePosition = 7, FreezeRotation = 56,
};

class RigidBody final : public Component {
 public:
  float mass = 1;         // kilograms, > 0
  float drag = 0;         // linear damping, 0..1 per second fraction
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;  // follows its object instead of being simulated
  int constraints = 0;       // RigidBodyConstraint bits

  static void describe(TypeBuilder<RigidBody>& t);
  ~RigidBody() override;

  // Velocities in world space. Reading a body outside a world gives zero.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool sleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* world_ = nullptr;
  physics_detail::Body* body_ = nullptr;
};

}  // namespace fo
