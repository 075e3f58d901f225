/*
 * Runs the tank and the helicopter from one frame routine in ArmedVehicle, which leaves tracking
 * and holding still to virtual methods. Each frame it tracks the player and measures the distance,
 * then either fires or, once the hits reach the limit, sets off the blast and asks for removal.
 * HealthManager only counts hits, so the blast comes with the next onTick.
 */
#include "game/setpieces/vehicles.h"

#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"

namespace game {

// The template's body is in this source file, so the describe method of a vehicle that uses it has
// to be here as well.
template <class T>
void ArmedVehicle::describeVehicle(fo::TypeBuilder<T>& t, const char* name) {
  t.name(name)
      .field("distance4", &ArmedVehicle::distance4)
      .field("muzzle", &ArmedVehicle::muzzle, fo::Required)
      .field("playerDamage", &ArmedVehicle::playerDamage, fo::Required)
      .field("player", &ArmedVehicle::player, fo::Required)
      .field("firstshoot", &ArmedVehicle::firstshoot)
      .field("explision", &ArmedVehicle::explision, fo::Required)
      .field("shotDamage", &ArmedVehicle::shotDamage)
      .field("shotInterval", &ArmedVehicle::shotInterval)
      .field("gunfire", &ArmedVehicle::gunfire);
}

void ArmedVehicle::onCreate() {
  once = false;
  muzzle->setActive(false);
}

void ArmedVehicle::onTick() {
  const fo::Vec3 target = player.at(0)->transform().position();
  trackPlayer(target);
  const float d = glm::distance(transform().position(), target);
  distance4 = d;
  if (firstshoot < kDestroyedAt) {
    if (d >= kRange) return;
    holdStill(target);
    muzzle->setActive(true);
    fire();
  } else if (!once) {
    // The object lives on for 0.1 game seconds after the blast and may tick again; the flag
    // prevents a second blast.
    once = true;
    engine().instantiate(explision, transform().position(), fo::math::identity());
    muzzle->setActive(false);
    engine().destroy(&object(), kRemoveDelay);
  }
}

void ArmedVehicle::fire() {
  // The countdown runs only while in range and starts at 0, so the first shot is immediate. It is
  // reset, not topped up: with an interval of 0.3 and a delta of 0.125 it goes 0.175, 0.05,
  // -0.075, so shots fall 0.375 seconds apart.
  untilShot_ -= engine().delta();
  if (untilShot_ > 0) return;
  untilShot_ = shotInterval;
  playerDamage->ApplyDamage(shotDamage);
  if (fo::AudioSource* shot = gunfire.get()) shot->playOneShot(shot->clip);
}

void TankCOntroller::describe(fo::TypeBuilder<TankCOntroller>& t) {
  describeVehicle(t, "TankCOntroller");
  t.field("turret", &TankCOntroller::turret);
}

void TankCOntroller::holdStill(fo::Vec3 player) {
  if (auto* a = object().getComponent<fo::Animator>()) a->setEnabled(false);
  fo::Object* t = turret.get();
  if (!t) return;
  // The bearing in the hull's own axes, so the turret stays level with the
  // hull on a slope.
  const fo::Vec3 at = transform().inverseTransformPoint(player) - t->transform().localPosition();
  // With the player on the turret's own vertical axis there is no bearing to take, so it keeps its
  // last angle.
  if (at.x * at.x + at.z * at.z < 1e-8f) return;
  // With x as the first argument the angle is measured from the hull's z axis: (0, 1) gives 0
  // degrees and (1, 1) gives 45.
  t->transform().setLocalEulerAngles({0, std::atan2(at.x, at.z) * fo::math::kRadToDeg, 0});
}

void HelicopterController::describe(fo::TypeBuilder<HelicopterController>& t) {
  describeVehicle(t, "HelicopterController");
}

// The full position is used, so the helicopter also pitches towards a player below it, where
// stag_AI stays level.
void HelicopterController::trackPlayer(fo::Vec3 at) { transform().lookAt(at); }

void HelicopterController::holdStill(fo::Vec3) {
  if (auto* c = object().getComponent<fo::ClipPlayer>()) c->stop();
}

}  // namespace game
