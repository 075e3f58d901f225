/*
 * Each tick turns the walker's horizontal speed into a step phase and a fading weight, then
 * overwrites the receiver's bob angles and offsets with sines of that phase. The walker is looked
 * up once at start; without one the speed is 0 and the view stays level.
 */
#include "platform/fps/head_bob.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/fps/camera_bob.h"
#include "platform/fps/walker.h"

namespace fo {

void HeadBob::describe(TypeBuilder<HeadBob>& t) {
  t.name("HeadBob")
      .field("bobReceiver", &HeadBob::bobReceiver, Required)
      .field("strideLength", &HeadBob::strideLength)
      .field("pitchAngle", &HeadBob::pitchAngle)
      .field("yawAngle", &HeadBob::yawAngle)
      .field("rollAngle", &HeadBob::rollAngle)
      .field("sideOffset", &HeadBob::sideOffset)
      .field("upOffset", &HeadBob::upOffset)
      .field("maxScale", &HeadBob::maxScale)
      .field("fadeSpeed", &HeadBob::fadeSpeed);
}

void HeadBob::onStart() { walker_ = object().getComponent<Walker>(); }

void HeadBob::onTick() {
  const float dt = engine().delta();
  if (dt <= 0) return;
  const Walker* w = walker_.get();
  const float speed = w ? glm::length(Vec2{w->velocity.x, w->velocity.z}) : 0;
  const bool stepping = w && w->moving && w->grounded && speed > 0.1f;
  // At the default fadeSpeed of 4 the weight takes a quarter of a second between 0 and 1.
  bobWeight = math::moveTowards(bobWeight, stepping ? 1.0f : 0.0f, fadeSpeed * dt);

  // One full cycle is two steps; faster feet step faster and higher.
  phase = std::fmod(phase + dt * speed / std::max(strideLength, 0.01f) * math::kPi, 2 * math::kPi);
  const float walk = w && w->walkSpeed > 0 ? w->walkSpeed : 4;
  // The speed ratio multiplies the weight, so zero speed levels the view whatever weight is left.
  // With walkSpeed 4, a speed of 12 gives 3, capped to 2 by the default maxScale.
  const float size = bobWeight * std::min(speed / walk, maxScale);
  const float side = std::sin(phase);       // sways left and right once a cycle
  const float bounce = std::sin(phase * 2);  // dips on every step

  CameraBobReceiver& cam = *bobReceiver;
  cam.bobAngles = Vec3{pitchAngle * bounce, yawAngle * side, rollAngle * side} * size;
  cam.dampOriginX = sideOffset * side * size;
  cam.dampOriginY = upOffset * bounce * size;
}

}  // namespace fo
