// When the gun is up and may fire, when sprinting or crawling lowers it,
// the climbing offset, the lowering clip and the gun's angles.
#include "game/controls/input_control.h"
#include "game/weapons/gun_media.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace game {

namespace {
constexpr float kGunClimbDrop = -0.4f;    // metres the sight controller lowers a gun on a ladder
constexpr float kMeleeClimbDrop = -1.4f;
constexpr float kFallKeepsGunUp = 0.75f;  // metres of fall
constexpr float kAngleSmoothTime = 0.14f;
constexpr float kAngleRest = 1e-4f;  // degrees (and degrees a second) from the target that count as on it
}  // namespace

void WeaponBehavior::makeReady() {
  // Coming up marks the moment Fire() counts its recovery from.
  if (!sprintState) {
    recoveryTime = now();
    sprintState = true;
  }
  canShoot = true;
}

void WeaponBehavior::readyState() {
  const fo::Walker& w = *walker_;
  fo::SightController& sight = *sight_;
  if (w.hideWeapon) {
    if (w.lowerGunForClimb) {
      sight.climbMove = isMelee() ? kMeleeClimbDrop : kGunClimbDrop;
      canShoot = false;
      sprintState = false;
    } else {
      makeReady();
    }
    return;
  }
  sight.climbMove = 0;
  const bool keepUp = (!w.sprintActive && !w.prone) || sight.reloading || w.crouched ||
                      (player_->zoomed && !isMelee()) || w.cancelSprint || (!w.grounded && w.jumping) ||
                      w.fallingDistance > kFallKeepsGunUp || (InputComponent->fireHold && !w.prone);
  if (keepUp) {
    makeReady();
    sprintReloadState = false;
  } else if (vertical != 0 || (horizontal != 0 && w.prone)) {
    // Sprinting forwards or backwards, or crawling any way; a sprint-strafe keeps it up.
    sprintState = false;
    canShoot = false;
  } else {
    makeReady();
  }
}

void WeaponBehavior::sprintClip() {
  const fo::Walker& w = *walker_;
  const bool lower = !canShoot && !w.hideWeapon && !w.crouched && !w.cancelSprint &&
                     !(w.midPos < w.standingCamHeight && w.proneRisen) && !sight_->reloading && w.moving;
  if (lower == sprintAnimState) return;
  rack_->sprintSwitchTime = now();
  const char* clip = sprintClipName();
  const float rate = PistolSprintAnim ? 4.0f : 2.0f;
  // Each way the clip runs from where it stands, clamped into the clip.
  if (fo::ClipState* s = gun_media::state(AnimationComponent, clip)) {
    if (lower && s->normalizedTime() < 0) s->setNormalizedTime(0);
    if (!lower && s->normalizedTime() > 1) s->setNormalizedTime(1);
  }
  gun_media::setSpeed(AnimationComponent, clip, lower ? rate : -rate);
  gun_media::crossFade(AnimationComponent, clip, 0.35f);
  sprintAnimState = lower;
  if (lower && rack_->switching && sight_->reloading) gun_media::crossFade(WeaponAnimationComponent, "Reload", 0.35f);
}

void WeaponBehavior::dampGunAngles() {
  // At rest on its target, with the gun as it was left, there is nothing to do.
  if (gunAngles == gunAnglesTarget && gunAngleVel == fo::Vec3{0, 0, 0} && gunAnglesWritten_ &&
      myTransform->localRotation() == gunRotationWritten_)
    return;
  const float dt = engine().time().smoothDelta;
  for (int i = 0; i < 3; ++i) {
    float& a = gunAngles[i];
    a = fo::math::smoothDampAngle(a, gunAnglesTarget[i], gunAngleVel[i], kAngleSmoothTime, dt);
    fo::math::settle(a, a + fo::math::deltaAngle(a, gunAnglesTarget[i]), gunAngleVel[i], kAngleRest);
  }
  myTransform->setLocalEulerAngles(gunAngles);
  gunRotationWritten_ = myTransform->localRotation();
  gunAnglesWritten_ = true;
}

}  // namespace game
