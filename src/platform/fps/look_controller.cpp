#include "platform/fps/look_controller.h"

#include <algorithm>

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
      .field("maxPitch", &LookController::maxPitch);
}

void LookController::onStart() {
  intent_ = object().getComponent<PlayerIntent>();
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
  dx += input::axis(axisX) * axisSensitivity;
  dy += input::axis(axisY) * axisSensitivity;
  // Real time: the slow ending does not slow the player's own turning.
  const Vec2 pad = input::stick(padAxisX, padAxisY) * (padTurnRate * padSensitivity * engine().time().realDelta);
  dx += pad.x;
  dy += pad.y;
  if (invertY) dy = -dy;
  const float before = pitch;
  yaw += dx + recoilX;
  pitch = std::clamp(pitch - dy - recoilY, minPitch, maxPitch);
  turn = {dx + recoilX, before - pitch};
  recoilX = recoilY = 0;
  transform().setRotation(math::fromEuler({0, yaw, 0}));
  cameraRig->transform().setRotation(math::fromEuler({pitch, yaw, 0}));
}

}  // namespace fo
