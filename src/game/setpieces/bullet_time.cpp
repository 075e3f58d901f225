/*
 * Changes the engine's time scale and physics step, plays sounds and triggers prop animations when
 * an animation clip calls the hooks by name. The camera component reaches the two props through
 * static references that each prop points at itself in onCreate, so both props must exist before a
 * forwarding hook runs. Other scene objects are looked up by tag or name at the moment of the
 * call, and a missing one is logged and skipped.
 */
#include "game/setpieces/bullet_time.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game {
namespace {

// The hooks expect their objects to be there; a scene that lacks one gets a
// warning naming it, and the hook does the rest of its work.
fo::Object* required(fo::Object* o, const char* what) {
  // The key ends in the missing object's description, so a warning about one object does not use
  // up the single warning of another.
  if (!o) fo::log::writeOnce(std::string("stopCam.") + what, fo::log::Level::Warning, fo::log::concat("stopCam: no ", what));
  return o;
}

void playSource(fo::Object* o) {
  // Null is accepted so that the result of required can be passed straight in.
  if (!o) return;
  if (auto* s = o->getComponent<fo::AudioSource>()) s->play();
}

}  // namespace

void stopCam::describe(fo::TypeBuilder<stopCam>& t) {
  t.name("stopCam")
      .field("Target", &stopCam::Target)
      .field("iswatchedtrue", &stopCam::iswatchedtrue)
      .field("SLOWMOTIONST", &stopCam::SLOWMOTIONST)
      // Its hooks run only as the camera's clip passes their keyframes.
      .needs(fo::need<fo::ClipPlayer>("the camera clip that calls its hooks"))
      .op("Slowstartbullet", &stopCam::Slowstartbullet)
      .op("SlowEndbullet", &stopCam::SlowEndbullet)
      .op("CameraObjOff", &stopCam::CameraObjOff)
      .op("AfterBulletHit", &stopCam::AfterBulletHit)
      .op("DeathSoundStart", &stopCam::DeathSoundStart)
      .op("ANimA", &stopCam::ANimA)
      .op("ANimB", &stopCam::ANimB)
      .op("prefbone", &stopCam::prefbone)
      .op("preftwo", &stopCam::preftwo);
}

void stopCam::onStart() {
  outOfParent = false;
  instance = this;
}

void stopCam::Slowstartbullet() {
  engine().setTimeScale(kSlowScale);
  // The scale is read back from the engine, so it has to be set first: 0.008 x 0.0075 gives a step
  // of 0.00006. In the reverse order the product would use the scale left from before.
  engine().setFixedStep(engine().timeScale() * kSlowStepPerScale);
}

void stopCam::SlowEndbullet() {
  engine().setTimeScale(1);
  // The scale is 1 by now, so the product is kNormalStep itself, 0.045.
  engine().setFixedStep(engine().timeScale() * kNormalStep);
}

void stopCam::CameraObjOff() {
  engine().setTimeScale(1);
  engine().setFixedStep(kNormalStep);
  playSource(required(engine().findWithTag("Enemy"), "object tagged \"Enemy\""));
}

// Time comes back first so a missing bullet cannot leave the scene crawling.
void stopCam::AfterBulletHit() {
  engine().setTimeScale(1);
  if (fo::Object* bullet = required(engine().findWithTag("Bullet"), "object tagged \"Bullet\""))
    engine().destroy(bullet);
}

void stopCam::DeathSoundStart() { playSource(required(engine().findByName("Roar"), "object named \"Roar\"")); }

void stopCam::ANimA() { Breaks::ins->isback(); }

void stopCam::ANimB() { breakone::innss->isback(); }

void stopCam::prefbone() { Breaks::ins->isexplosio->setActive(true); }

void stopCam::preftwo() { breakone::innss->isexplosio->setActive(true); }

void Breaks::describe(fo::TypeBuilder<Breaks>& t) {
  t.name("Breaks")
      .field("A", &Breaks::A)
      .field("B", &Breaks::B)
      .field("isplay", &Breaks::isplay)
      .field("isexplosio", &Breaks::isexplosio, fo::Required)
      .field("aposition", &Breaks::aposition)
      .op("isback", &Breaks::isback)
      .op("speedzero", &Breaks::speedzero)
      .needs(fo::need<fo::Animator>("the break animation"))
      .needs(fo::need<fo::AudioSource>("the break sound"));
}

// If a scene holds several, the last one created takes the reference, and the camera's hooks reach
// that one alone.
void Breaks::onCreate() { ins = this; }

void Breaks::isback() {
  if (auto* a = object().getComponent<fo::Animator>()) a->setTrigger("animb");
  playSource(&object());
}

void Breaks::speedzero() {
  if (auto* a = object().getComponent<fo::Animator>()) {
    // The animator is both stopped and disabled. isback undoes neither, so the freeze belongs
    // after the break has played.
    a->speed = 0;
    a->setEnabled(false);
  }
}

void breakone::describe(fo::TypeBuilder<breakone>& t) {
  t.name("breakone")
      .field("isexplosio", &breakone::isexplosio, fo::Required)
      .op("isback", &breakone::isback)
      .op("speedzero", &breakone::speedzero)
      .needs(fo::need<fo::Animator>("the break animation"))
      .needs(fo::need<fo::AudioSource>("the break sound"));
}

void breakone::onCreate() { innss = this; }

void breakone::isback() {
  // This prop's animator needs a trigger called "animb2", where that of Breaks is called "animb".
  if (auto* a = object().getComponent<fo::Animator>()) a->setTrigger("animb2");
  playSource(&object());
}

void breakone::speedzero() {
  // Only disables the animator; its speed stays as it was, where Breaks also sets it to 0.
  if (auto* a = object().getComponent<fo::Animator>()) a->setEnabled(false);
}

}  // namespace game
