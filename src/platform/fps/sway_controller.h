#pragma once
// Lets the gun model trail the view: turning swings it against the turn,
// strafing rolls it and walking forward tips it, and it springs back when
// the view and the feet are still. Sits on the weapon rack's object and
// turns it in its parent's space (the sight controller owns its position).
#include "platform/engine/type_info.h"

namespace fo {

class LookController;
class PlayerController;
class Walker;
class WeaponRack;

class SwayController : public Component {
 public:
  ObjectRef player;          // the player object (look controller, walker), required
  float lookSway = 0.02f;    // degrees of lag per degree per second of turning
  float strafeRoll = 2.5f;   // degrees of roll at a full strafe
  float walkPitch = 1.0f;    // degrees of dip at a full walk forward
  float maxSway = 5;         // degrees, cap on each angle
  float smoothTime = 0.12f;  // seconds the gun takes to catch up, > 0

  Vec3 swayAngles{0, 0, 0};  // current lag: pitch, yaw, roll, degrees

  static void describe(TypeBuilder<SwayController>& t);
  void onStart() override;
  void onLateTick() override;

 private:
  Ref<LookController> look_;
  Ref<Walker> walker_;
  Ref<PlayerController> controller_;
  Ref<WeaponRack> rack_;
  Vec3 velocity_{0, 0, 0};
  Quat writtenRotation_{1, 0, 0, 0};  // what the last tick turned the gun to
  bool written_ = false;
};

}  // namespace fo
