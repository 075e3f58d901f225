#pragma once
// Places the gun model: between its hip, aiming and sprint positions, with
// walk bob, the kick-back of each shot, the landing dip and the climb
// offset; and narrows the camera to the gun's zoom field of view while
// aiming. Sits on the player object; moves `gunObj` (the weapon rack's
// object) in its parent's space.
#include "platform/engine/type_info.h"

namespace fo {

class Camera;
class PlayerController;
class Walker;
class WeaponRack;

class SightController : public Component {
 public:
  ObjectRef gunObj;          // the weapon rack's object, required
  Ref<Camera> camera;        // the main camera, required
  float defaultFOV = 75;     // degrees when not aiming, at the reference view
  float fovSpeed = 10;       // field of view approach rate, per second
  float positionSpeed = 12;  // gun position approach rate, per second
  float walkBobSpeed = 9;    // bob cycle, radians per second
  float sprintBobSpeed = 13;
  float bobScale = 0.012f;   // metres of bob per unit of the gun's bob amount
  float kickReturn = 12;     // kick-back recovery rate, per second
  float sprintStrafeRoll = 2;  // camera roll factors read by the camera
  float walkStrafeRoll = 1;

  // State shared with the gun and the camera.
  bool reloading = false;  // set and cleared by the gun's reload
  float climbMove = 0;     // metres down (negative) while climbing, set by the gun
  float jumpAmt = 0;       // landing dip, metres (negative), set by the camera
  uint32_t shotsKicked = 0;  // KickBack calls so far: one a shot, for effects that follow each

  // The player's field of view (settings), degrees; every view the game
  // names for the reference view of 75 degrees (aiming, scopes) scales with it.
  static constexpr float kReferenceFOV = 75;
  static inline float fieldOfView = kReferenceFOV;
  static float scaled(float degrees) { return degrees * fieldOfView / kReferenceFOV; }

  static void describe(TypeBuilder<SightController>& t);
  void onStart() override;
  void onTick() override;
  void KickBack();  // named operation: the gun calls it on every shot

 private:
  Ref<Walker> walker_;
  Ref<PlayerController> player_;
  Ref<WeaponRack> rack_;
  Vec3 basePos_{0, 0, 0};
  float kick_ = 0;
  float bobPhase_ = 0;
  float bobWeight_ = 0;
};

}  // namespace fo
