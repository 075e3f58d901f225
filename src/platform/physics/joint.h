#pragma once
// Joins the RigidBody on this object to `connectedBody` (a ragdoll's bones).
// The anchor is in this object's local space; the joint's axis is this
// object's `axis` (local). Limits are degrees.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace fo {

class PhysicsSystem;
class RigidBody;

enum class JointKind {
  Fixed = 0,
  Hinge = 1,  // turns about `axis` between lowLimit and highLimit
  Cone = 2,   // swings within swingLimit of `axis` and twists up to twistLimit
};

class Joint : public Component {
 public:
  Ref<RigidBody> connectedBody;  // required for the joint to act
  Vec3 anchor{0, 0, 0};
  Vec3 axis{1, 0, 0};
  JointKind kind = JointKind::Cone;
  float lowLimit = -45, highLimit = 45;  // hinge
  float swingLimit = 45, twistLimit = 20;  // cone

  static void describe(TypeBuilder<Joint>& t);
  ~Joint() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* world_ = nullptr;
};

}  // namespace fo
