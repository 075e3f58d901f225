/*
 * Holds four independent components that share no state. The two spinners turn by a fixed step on
 * each tick, AddForce2 pushes its rigid body once at start, and Flashlight2 dims its light by
 * elapsed time. Only AddForce2 uses the random helper.
 */
#include "game/props/motion.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/light.h"

namespace game {
namespace {

// Each axis is drawn on its own, so a limit of {10, 0, 5} gives x from -10 to 10, y 0 and z from
// -5 to 5. The push can therefore point the opposite way from the limit.
fo::Vec3 randomWithin(fo::Vec3 limit) {
  auto draw = [](float c) { return fo::random().range(-c, c); };
  return {draw(limit.x), draw(limit.y), draw(limit.z)};
}

}  // namespace

void RotateObject::describe(fo::TypeBuilder<RotateObject>& t) {
  t.name("RotateObject").field("Speed", &RotateObject::Speed).field("AxisToBeRotate", &RotateObject::AxisToBeRotate);
}

void RotateObject::onTick() {
  const std::string& a = AxisToBeRotate;
  if (a == "x" || a == "X")
    transform().rotate({Speed, 0, 0});
  else if (a == "y" || a == "Y")
    transform().rotate({0, Speed, 0});
  else if (a == "z" || a == "Z")
    transform().rotate({0, 0, Speed});
}

void AS_rotation::describe(fo::TypeBuilder<AS_rotation>& t) {
  t.name("AS_rotation").field("Speed", &AS_rotation::Speed);
}

void AS_rotation::onTick() { transform().rotate(Speed); }

void AS_rotation::onCollisionEnter(const fo::Collision& c) {
  // The object hit is checked for null before its tags are read. It is the spinner that is
  // destroyed, not what it hit.
  if (c.object && (c.object->compareTag("Enemy") || c.object->compareTag("Wall"))) engine().destroy(&object());
}

void AddForce2::describe(fo::TypeBuilder<AddForce2>& t) {
  t.name("AddForce2")
      .field("Force", &AddForce2::Force)
      .field("RandomForce", &AddForce2::RandomForce)
      .field("TurqueForce", &AddForce2::TurqueForce)
      .field("RandomTurque", &AddForce2::RandomTurque);
}

void AddForce2::onStart() {
  auto* body = object().getComponent<fo::RigidBody>();
  if (!body) return;
  // The draw overwrites the field, so afterwards Force holds the push that was applied and no
  // longer the limits. The same goes for TurqueForce below.
  if (RandomForce) Force = randomWithin(Force);
  body->addForce(Force);
  if (RandomTurque) TurqueForce = randomWithin(TurqueForce);
  body->addTorque(TurqueForce);
}

void Flashlight2::describe(fo::TypeBuilder<Flashlight2>& t) {
  t.name("Flashlight2").field("LightMult", &Flashlight2::LightMult);
}

void Flashlight2::onTick() {
  // Scaling by the frame time makes the fade independent of frame rate: with LightMult 2, a 0.1 s
  // frame takes off 0.2. From 0.1 that would give -0.1, which max holds at 0.
  if (auto* light = object().getComponent<fo::Light>())
    light->intensity = std::max(0.0f, light->intensity - LightMult * engine().delta());
}

}  // namespace game
