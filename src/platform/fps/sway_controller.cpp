#include "platform/fps/sway_controller.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace fo {

namespace {
constexpr float kRestDegrees = 1e-4f;  // this near its target, and this slow a second, the gun is at rest
}  // namespace

void SwayController::describe(TypeBuilder<SwayController>& t) {
  t.name("SwayController")
      .field("player", &SwayController::player, Required)
      .field("lookSway", &SwayController::lookSway)
      .field("strafeRoll", &SwayController::strafeRoll)
      .field("walkPitch", &SwayController::walkPitch)
      .field("maxSway", &SwayController::maxSway)
      .field("smoothTime", &SwayController::smoothTime);
}

void SwayController::onStart() {
  look_ = player->getComponent<LookController>();
  walker_ = player->getComponent<Walker>();
  controller_ = player->getComponent<PlayerController>();
  rack_ = object().getComponent<WeaponRack>();
}

void SwayController::onLateTick() {
  const float dt = engine().delta();
  if (dt <= 0) return;  // paused: the gun holds its pose

  // The turn is read as a rate so the lag does not change with the frame rate.
  Vec3 target{0, 0, 0};
  if (const LookController* l = look_.get()) {
    target.x = l->turn.y / dt * lookSway;
    target.y = -l->turn.x / dt * lookSway;
  }
  if (const Walker* w = walker_.get(); w && w->moving) {
    target.z = -w->strafeInput * strafeRoll;
    target.x += std::clamp(w->inputY, -1.0f, 1.0f) * walkPitch;
  }
  const GunHooks* gun = rack_ ? rack_->currentGun() : nullptr;
  const GunSight s = gun ? gun->sight() : GunSight{};
  const float share = controller_ && controller_->zoomed ? s.swayAim : s.swayHip;
  for (int i = 0; i < 3; ++i) target[i] = std::clamp(target[i] * share, -maxSway, maxSway);

  // At rest on its target, with the gun as it was left, there is nothing to do.
  Transform& t = transform();
  if (swayAngles == target && velocity_ == Vec3{0, 0, 0} && written_ && t.localRotation() == writtenRotation_) return;
  swayAngles = math::smoothDamp(swayAngles, target, velocity_, std::max(smoothTime, 1e-3f), dt);
  math::settle(swayAngles, target, velocity_, kRestDegrees);
  t.setLocalEulerAngles(swayAngles);
  writtenRotation_ = t.localRotation();
  written_ = true;
}

}  // namespace fo
