#pragma once
// A spent shell after the gun has thrown it: the gun sets the fields below
// on the shell it spawned, and the ejector adds the player's own motion (so
// shells do not hang in the air behind a running player), spins the shell,
// keeps the visible mesh on it and removes both after `shellDuration`.
// Without a rigid body the ejector flies the shell itself under gravity.
#include "platform/engine/type_info.h"

namespace fo {

class PlayerController;
class RigidBody;

class ShellEjector : public Component {
 public:
  ObjectRef playerObj;             // set by the gun
  Ref<RigidBody> playerRigidbody;  // optional: its velocity (else the walker's) is added at start
  Ref<RigidBody> shellRigidbody;   // optional: the shell's own body
  Ref<PlayerController> playerController;
  ObjectRef shellMesh;             // optional: the mesh that follows the shell
  ObjectRef gunObj;                // the gun that fired it
  Vec3 velocity{0, 0, 0};          // metres per second, world space, added at start
  float shellRotateUp = 0.25f;     // spin factors: turns per second about up and side
  float shellRotateSide = 0.25f;
  float shellDuration = 5;         // seconds until the shell is removed (the graphics quality's share), >= 0
  float gravity = 9.81f;           // m/s^2, only without a rigid body

  static void describe(TypeBuilder<ShellEjector>& t);
  void onStart() override;
  void onTick() override;
  void onLateTick() override;

 private:
  Vec3 spin() const;  // degrees per second about the shell's own axes
};

}  // namespace fo
