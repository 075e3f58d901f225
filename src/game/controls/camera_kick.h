#pragma once
// On the main camera. After all frame ticks it follows the player with
// smoothing, lean and head-bob offsets, pulls the view back towards straight
// ahead (how the gun's view kick recovers), adds the clip-driven kick
// angles, the bob angles and the lean and strafe roll, and works out the
// landing dip it hands to the sight controller. The gun finds the player and
// weapon objects through it.
#include "platform/engine/type_info.h"
#include "platform/fps/camera_bob.h"

namespace fo {
class ClipPlayer;
class PlayerController;
class SightController;
class Walker;
}  // namespace fo

namespace game {

class CameraKick : public fo::CameraBobReceiver {
 public:
  fo::ObjectRef playerObj;  // required
  fo::ObjectRef weaponObj;  // required
  fo::Ref<fo::ClipPlayer> AnimationComponent;  // found at start on the camera

  float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;  // x 75 degrees per second
  float returnSpeed = 4;         // rotation recovery rate
  float camSmoothSpeed = 0.075f; // follow smoothing in normal play, seconds
  float lerpSpeedAmt = 0;        // current follow smoothing, seconds
  fo::Vec3 tempLerpPos{0, 0, 0};
  fo::Vec3 dampVel{0, 0, 0};
  float strafeRollAmt = 0;
  bool landState = false;
  float landStartTime = 0, landElapsedTime = 0;
  float landTime = 0.35f;  // seconds
  float landAmt = 20;      // dip rate, units per second
  float landValue = 0;
  float gunDown = 0;

  static void describe(fo::TypeBuilder<CameraKick>& t);
  void onStart() override;
  void onLateTick() override;

 private:
  bool playerWhereItBelongs() const;
  void follow(float dt);
  void recover(float dt);
  void landingDip(float dt);

  fo::Ref<fo::Walker> walker_;
  fo::Ref<fo::SightController> sight_;
  fo::Ref<fo::PlayerController> player_;
};

}  // namespace game
