#include "game/controls/camera_kick.h"

#include <cmath>

#include "platform/anim/clip_player.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"

namespace game {

namespace math = fo::math;

namespace {
// Nearer than these the follow point and the view are at rest.
constexpr float kRestMetres = 1e-5f;
constexpr float kRestDegrees = 1e-3f;
}  // namespace

void CameraKick::describe(fo::TypeBuilder<CameraKick>& t) {
  t.name("CameraKick")
      .field("playerObj", &CameraKick::playerObj, fo::Required)
      .field("weaponObj", &CameraKick::weaponObj, fo::Required)
      .field("returnSpeed", &CameraKick::returnSpeed)
      .field("camSmoothSpeed", &CameraKick::camSmoothSpeed)
      .field("landTime", &CameraKick::landTime)
      .field("landAmt", &CameraKick::landAmt)
      // The gun plays its reload, switch and melee swing clips on this camera.
      .needs(fo::needClips({"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol", "CameraReloadSingle",
                            "CameraSwitch", "CameraMeleeSwingLeft", "CameraMeleeSwingRight"},
                           "the camera clips the gun plays"));
}

void CameraKick::onStart() {
  walker_ = playerObj->getComponent<fo::Walker>();
  sight_ = playerObj->getComponent<fo::SightController>();
  player_ = playerObj->getComponent<fo::PlayerController>();
  AnimationComponent = object().getComponent<fo::ClipPlayer>();
  tempLerpPos = playerObj->transform().position();
}

void CameraKick::onLateTick() {
  const float dt = engine().delta();
  // Nothing moves during a pause; play goes on from here when it ends.
  if (engine().timeScale() <= 0 || dt <= 0) return;

  // 1. Kick amounts live only while a camera clip animates them.
  if (!AnimationComponent || !AnimationComponent->isPlaying())
    CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
  follow(dt);
  recover(dt);
  landingDip(dt);
}

bool CameraKick::playerWhereItBelongs() const {
  const fo::Object* parent = playerObj->parent();
  if (player_ && player_->noParent) return parent == nullptr;
  return walker_ && parent == walker_->mainObject.get();
}

void CameraKick::follow(float dt) {
  // 2. Follow smoothing: short while the player rides on something else.
  const float target = playerWhereItBelongs() ? camSmoothSpeed : 0.025f;
  lerpSpeedAmt = math::moveTowards(lerpSpeedAmt, target, dt);

  // 3. Smoothed follow point, shifted by the lean.
  const fo::Transform& p = playerObj->transform();
  const float lean = walker_ ? walker_->leanOffset : 0;
  const fo::Vec3 goal = p.position() + p.right() * lean;
  tempLerpPos = math::smoothDamp(tempLerpPos, goal, dampVel, lerpSpeedAmt, dt);
  math::settle(tempLerpPos, goal, dampVel, kRestMetres);

  // 4. Head-bob offsets; the rig (the camera's parent) carries the camera.
  const fo::Vec3 at = tempLerpPos + p.right() * dampOriginX + math::kUp * dampOriginY;
  if (fo::Transform* rig = transform().parent()) rig->setPosition(at);
  transform().setPosition(at);
}

void CameraKick::recover(float dt) {
  // 5. Faster recovery in the first second of a level.
  returnSpeed = engine().time().timeSinceLevelLoad() < 1 ? 32.0f : 4.0f;

  // 6. Strafe roll factor of the current gait.
  const bool sprinting = walker_ && walker_->sprinting;
  strafeRollAmt = sight_ ? (sprinting ? sight_->sprintStrafeRoll : sight_->walkStrafeRoll) : 0;

  // 7. Pull the view back towards straight ahead. With nothing on top the
  // last fraction of a degree is let go at once: the view is straight again
  // and stays put, rather than creeping on by roundings every frame.
  fo::Transform& me = transform();
  const float leanRoll = walker_ ? walker_->leanRollAmount : 0;
  const float strafe = walker_ ? walker_->strafeInput : 0;
  const bool nothingOnTop = bobAngles == fo::Vec3{0, 0, 0} && CameraPitchAmt == 0 && CameraYawAmt == 0 &&
                            CameraRollAmt == 0 && leanRoll == 0 && (strafe == 0 || strafeRollAmt == 0);
  const fo::Quat q = me.localRotation();
  // Judged by the sine of the half-angle, exact near 0 (either sign of w is
  // the same turn).
  const float off = std::sin(kRestDegrees * 0.5f * math::kDegToRad);
  if (nothingOnTop && q.x * q.x + q.y * q.y + q.z * q.z < off * off) {
    me.setLocalRotation(math::identity());
    return;
  }
  me.setLocalRotation(math::slerp(me.localRotation(), math::identity(), dt * returnSpeed));

  // 8. Kick, bob, lean and strafe roll on top.
  fo::Vec3 e = me.localEulerAngles();
  e.x = e.x - bobAngles.x + CameraPitchAmt * dt * 75;
  e.y = e.y + bobAngles.y + CameraYawAmt * dt * 75;
  e.z = e.z - bobAngles.z + CameraRollAmt * dt * 75 - 3 * leanRoll * dt * returnSpeed -
        strafe * strafeRollAmt * dt * returnSpeed;
  me.setLocalEulerAngles(e);
}

void CameraKick::landingDip(float dt) {
  const float now = static_cast<float>(engine().time().gameTime);
  // 9.1 The elapsed time of the cycle before this frame restarts it, so a
  // dip begins one frame after touch-down.
  landElapsedTime = now - landStartTime;

  // 9.2 Arm on the ground, disarm once a fall or jump is under way.
  const float falling = walker_ ? walker_->fallingDistance : 0;
  const bool jumping = walker_ && walker_->jumping;
  if (falling < 1.25f && !jumping) {
    if (!landState) {
      landStartTime = now;
      landState = true;
    }
  } else if (landState && landElapsedTime >= landTime) {
    landState = false;
  }

  // 9.3 Down for the first half, back up for the second, then snap to 0.
  if (landElapsedTime < landTime) {
    if (landElapsedTime > landTime * 0.5f) landValue += landAmt * dt;
    else landValue -= landAmt * dt;
  } else {
    landValue = 0;
  }

  // 9.4 Half the dip while aiming.
  const bool aiming = player_ && player_->zoomed;
  gunDown = landValue / (aiming ? 192.0f : 96.0f);
  if (sight_) sight_->jumpAmt = gunDown;
}

}  // namespace game
