#include "platform/fps/sight_controller.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/render/camera.h"

namespace fo {

namespace {
constexpr float kRestMetres = 1e-5f;   // this near its place the gun is in it
constexpr float kRestDegrees = 1e-4f;  // this near its field of view the view has it
}  // namespace

void SightController::describe(TypeBuilder<SightController>& t) {
  t.name("SightController")
      .field("gunObj", &SightController::gunObj, Required)
      .field("camera", &SightController::camera, Required)
      .field("defaultFOV", &SightController::defaultFOV)
      .field("fovSpeed", &SightController::fovSpeed)
      .field("positionSpeed", &SightController::positionSpeed)
      .field("walkBobSpeed", &SightController::walkBobSpeed)
      .field("sprintBobSpeed", &SightController::sprintBobSpeed)
      .field("bobScale", &SightController::bobScale)
      .field("kickReturn", &SightController::kickReturn)
      .field("sprintStrafeRoll", &SightController::sprintStrafeRoll)
      .field("walkStrafeRoll", &SightController::walkStrafeRoll)
      .op("KickBack", &SightController::KickBack);
}

void SightController::onStart() {
  walker_ = object().getComponent<Walker>();
  player_ = object().getComponent<PlayerController>();
  rack_ = gunObj->getComponent<WeaponRack>();
  basePos_ = gunObj->transform().localPosition();
}

void SightController::KickBack() {
  ++shotsKicked;
  const GunHooks* gun = rack_ ? rack_->currentGun() : nullptr;
  const GunSight s = gun ? gun->sight() : GunSight{};
  kick_ += player_ && player_->zoomed ? s.kickBackAim : s.kickBackHip;
}

void SightController::onTick() {
  const float dt = engine().delta();
  if (dt <= 0) return;
  const GunHooks* gun = rack_ ? rack_->currentGun() : nullptr;
  const GunSight s = gun ? gun->sight() : GunSight{};
  const Walker* w = walker_.get();
  const bool aiming = player_ && player_->zoomed && !reloading && s.canZoom;
  const bool sprint = w && w->sprintActive && w->moving && !aiming;

  Vec3 target = aiming ? s.aim : sprint ? s.sprint : s.hip;

  // Bob only while walking on the ground, faded in and out.
  const bool bobbing = w && w->moving && w->grounded && !aiming;
  bobWeight_ = math::moveTowards(bobWeight_, bobbing ? 1.0f : 0.0f, dt * 4);
  bobPhase_ += dt * (sprint ? sprintBobSpeed : walkBobSpeed);
  const Vec2 amt = w && w->prone ? s.proneBob : sprint ? s.sprintBob : s.walkBob;
  target.x += std::sin(bobPhase_) * amt.x * bobScale * bobWeight_;
  target.y += std::sin(bobPhase_ * 2) * amt.y * bobScale * 0.5f * bobWeight_;

  kick_ = math::moveTowards(kick_, 0, std::abs(kick_) * kickReturn * dt + 1e-5f);
  target.z += kick_;
  target.y += jumpAmt + climbMove;

  // Both ease in by a share of what is left, which never quite arrives: the
  // last sliver is let go, so a gun and a view at rest stay put.
  Transform& g = gunObj->transform();
  const Vec3 goal = basePos_ + target;
  const Vec3 at = glm::mix(g.localPosition(), goal, math::clamp01(positionSpeed * dt));
  g.setLocalPosition(glm::all(glm::lessThan(glm::abs(at - goal), Vec3(kRestMetres))) ? goal : at);

  const float fov = scaled(aiming ? s.zoomFOV : defaultFOV);
  const float eased = math::lerp(camera->fieldOfView, fov, fovSpeed * dt);
  camera->fieldOfView = std::abs(eased - fov) < kRestDegrees ? fov : eased;
}

}  // namespace fo
