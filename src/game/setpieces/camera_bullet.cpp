/*
 * Flies an object at its target and removes it shortly after arrival, and places a camera rig
 * beside an animal found by tag, turning it to face that animal every frame. The rig is the
 * grandparent of the component's own object, so the component works only when nested two levels
 * deep. Two further hooks stop game time.
 */
#include "game/setpieces/camera_bullet.h"

#include "platform/engine/engine.h"
#include "platform/engine/random.h"

namespace game {

void ActionCameraBullet::describe(fo::TypeBuilder<ActionCameraBullet>& t) {
  t.name("ActionCameraBullet")
      .field("Target", &ActionCameraBullet::Target, fo::Required)
      .field("bulletMask", &ActionCameraBullet::bulletMask);
}

void ActionCameraBullet::onTick() {
  const float v = static_cast<float>(fo::random().range(kMinSpeed, kMaxSpeed));
  const fo::Vec3 target = Target->transform().position();
  // A draw of 30 with a delta of 0.02 seconds moves it 0.6 metres.
  transform().setPosition(fo::math::moveTowards(transform().position(), target, v * engine().delta()));
  distaceToPlayer = glm::distance(transform().position(), target);
  if (distaceToPlayer <= kArrivalDistance && !leaving_) {
    leaving_ = true;
    engine().destroy(&object(), kRemoveDelay);
  }
}

void destroy::describe(fo::TypeBuilder<destroy>& t) {
  t.name("destroy")
      .field("destroyTime", &destroy::destroyTime)
      .op("isskipdemo", &destroy::isskipdemo)
      .op("start", &destroy::start);
}

void destroy::onStart() {
  // The order is a priority: with both a "Rino" and an "Enemy" in the scene, the "Rino" is chosen.
  // The search runs once, at start.
  for (const char* tag : {"Rino", "Ele", "bear", "Enemy"}) {
    if (fo::Object* animal = engine().findWithTag(tag)) {
      enemy = animal;
      break;
    }
  }
  if (fo::Object* r = rig(); r && enemy) r->transform().setPosition(enemy->transform().position() + kOffset);
}

void destroy::onTick() {
  if (fo::Object* r = rig(); r && enemy) r->transform().lookAt(enemy->transform().position());
}

void destroy::isskipdemo() { engine().setTimeScale(0); }

void destroy::start() { engine().setTimeScale(0); }

fo::Object* destroy::rig() const { return object().parent() ? object().parent()->parent() : nullptr; }

}  // namespace game
