#pragma once
// A character whose bones are rigid bodies held by joints, living as one
// kinematic body. While it stands, every collider below this object (each
// on its own bone, with its own tag for hit regions) is one part of a
// single compound body on this object that follows the animation; the
// bones' bodies and joints stay off, so a crowd of soldiers costs one body
// each, not one per bone. At death goLimp() hands the colliders back to the
// bones and lets them fall. The parts are whatever colliders the rig has
// when it wakes: nothing about them is written here.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace fo {

class RigidBody;

class Ragdoll : public Component {
 public:
  static void describe(TypeBuilder<Ragdoll>& t);
  void onEnable() override;

  // The bones become simulated bodies of `mass` kilograms with the given
  // damping (RigidBody's drag and angularDrag), moving as the rig moved,
  // held by their joints; the rig's own body goes. Returns the bones; a
  // second call changes nothing and returns them again.
  std::vector<RigidBody*> goLimp(float mass, float drag, float angularDrag);
  bool limp() const { return limp_; }

 private:
  std::vector<RigidBody*> bones() const;

  Ref<RigidBody> body_;  // the living rig's compound, on this object
  bool limp_ = false;
};

}  // namespace fo
