/*
 * Three one-shot timers of the same shape: onStart schedules an operation by name, and that
 * operation removes or hides the object. The string passed to schedule is the one registered in
 * describe, so the two must change together.
 */
#include "game/props/timers.h"

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace game {

void destroyMe::describe(fo::TypeBuilder<destroyMe>& t) {
  t.name("destroyMe").field("deathtimer", &destroyMe::deathtimer).op("checkOff", &destroyMe::checkOff);
}

void destroyMe::onStart() { schedule("checkOff", deathtimer); }

void destroyMe::checkOff() { engine().destroy(&object()); }

void hideAfterSomeTime::describe(fo::TypeBuilder<hideAfterSomeTime>& t) {
  t.name("hideAfterSomeTime").field("hideTimer", &hideAfterSomeTime::hideTimer).op("Hide", &hideAfterSomeTime::Hide);
}

void hideAfterSomeTime::onStart() { schedule("Hide", hideTimer); }

// Deactivates the object instead of destroying it, so it still exists and can be activated again.
void hideAfterSomeTime::Hide() { object().setActive(false); }

void DestroyAfterSomeTime::describe(fo::TypeBuilder<DestroyAfterSomeTime>& t) {
  t.name("DestroyAfterSomeTime")
      .field("Time", &DestroyAfterSomeTime::Time)
      .op("DestroyFun", &DestroyAfterSomeTime::DestroyFun);
}

void DestroyAfterSomeTime::onStart() { schedule("DestroyFun", Time); }

void DestroyAfterSomeTime::DestroyFun() {
  fo::Object* cash = engine().findWithTag("cash");
  // A missing tagged object and one without an animator both end as null here, and so share one
  // warning.
  if (auto* anim = cash ? cash->getComponent<fo::Animator>() : nullptr)
    anim->setBool("play", true);
  else
    fo::log::writeOnce("DestroyAfterSomeTime.cash", fo::log::Level::Warning,
                       "DestroyAfterSomeTime: no object tagged \"cash\" with an animator");
  // Runs after either branch, so the object goes away even when there was no animation to start.
  engine().destroy(&object());
}

}  // namespace game
