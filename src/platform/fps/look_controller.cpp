#include "platform/fps/look_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/fps/player_intent.h"
#include "platform/input/input.h"
#include "platform/input/pad_stick.h"

namespace fo {

void LookController::describe(TypeBuilder<LookController>& t) {
  t.name("LookController")
      .field("cameraRig", &LookController::cameraRig, Required)
      .field("sensitivity", &LookController::sensitivity)
      .field("axisX", &LookController::axisX)
      .field("axisY", &LookController::axisY)
      .field("axisSensitivity", &LookController::axisSensitivity)
      .field("padAxisX", &LookController::padAxisX)
      .field("padAxisY", &LookController::padAxisY)
      .field("padTurnRate", &LookController::padTurnRate)
      .field("minPitch", &LookController::minPitch)
      .field("recoilReturn", &LookController::recoilReturn)
      .field("maxPitch", &LookController::maxPitch);
}

void LookController::onStart() {
  intent_ = object().getComponent<PlayerIntent>();
  mouseX_ = input::Axis(axisX);
  mouseY_ = input::Axis(axisY);
  padX_ = input::Axis(padAxisX);
  padY_ = input::Axis(padAxisY);
  const Vec3 e = transform().eulerAngles();
  yaw = e.y;
  pitch = 0;
}

void LookController::onTick() {
  // Nothing turns while the game is paused.
  if (engine().delta() <= 0) {
    turn = {0, 0};
    return;
  }
  const PlayerIntent* in = intent_.get();
  float dx = in ? in->lookX * sensitivity : 0;
  float dy = in ? in->lookY * sensitivity : 0;
  dx += mouseX_.value() * axisSensitivity;
  dy += mouseY_.value() * axisSensitivity;
  // Real time: the slow ending does not slow the player's own turning.
  const Vec2 pad = input::stick(padX_, padY_) * (padTurnRate * padSensitivity * engine().time().realDelta);
  dx += pad.x;
  dy += pad.y;
  if (invertY) dy = -dy;
  const float yawBefore = yaw, before = pitch;
  // The player's own turn moves the aim point, and the view with it.
  yaw += dx;
  pitch = std::clamp(pitch - dy, minPitch, maxPitch);
  // The gun's climb lifts the view off the aim point and eases back at an
  // exponential rate whatever the frame rate, so between shots the view
  // settles on the aim point again.
  climb_ += Vec2{recoilX, recoilY};
  const Vec2 back = climb_ * (1 - std::exp(-recoilReturn * engine().delta()));
  climb_ -= back;
  yaw += recoilX - back.x;
  const float lifted = pitch - (recoilY - back.y);
  pitch = std::clamp(lifted, minPitch, maxPitch);
  climb_.y -= pitch - lifted;  // what the pitch limit held back never climbed
  turn = {yaw - yawBefore, before - pitch};
  recoilX = recoilY = 0;
  // A still view sets the rotations it set before, which a transform that
  // already has them takes as no change.
  if (!built_ || yaw != builtYaw_ || pitch != builtPitch_) {
    yawTurn_ = math::fromEuler({0, yaw, 0});
    viewTurn_ = math::fromEuler({pitch, yaw, 0});
    builtYaw_ = yaw, builtPitch_ = pitch, built_ = true;
  }
  transform().setRotation(yawTurn_);
  cameraRig->transform().setRotation(viewTurn_);
}

}  // namespace fo
