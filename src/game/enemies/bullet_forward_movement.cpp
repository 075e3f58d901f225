/*
 * At its start the bullet looks up the possible targets by tag and draws the one it will follow.
 * Each physics tick then moves it towards where that target is now. It is removed at once when it
 * has no target or touches the player or the level's geometry, and after a short delay once it has
 * arrived.
 */
#include "game/enemies/bullet_forward_movement.h"

#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"

namespace game {

void bulletForwardMovement::describe(fo::TypeBuilder<bulletForwardMovement>& t) {
  t.name("bulletForwardMovement")
      .field("shootPoint", &bulletForwardMovement::shootPoint)
      .field("shootpoint", &bulletForwardMovement::shootpoint);
}

void bulletForwardMovement::onStart() {
  fo::Engine& e = engine();
  lookAtPoint = e.findWithTag("Player");
  bulletPosition = e.findWithTag("bulletPosition");
  bulletPositionOther = e.findWithTag("bulletPosition2");
  if (lookAtPoint) playerDamage = lookAtPoint->getComponent<fo::PlayerController>();
  randomNumber = fo::random().range(0, 2);
}

fo::Object* bulletForwardMovement::targetObject() const {
  switch (randomNumber) {
    case 0: return lookAtPoint.get();
    case 1: return bulletPosition.get();
    default: return bulletPositionOther.get();
  }
}

void bulletForwardMovement::onPhysicsTick() {
  fo::Object* t = targetObject();
  if (!t) {  // a level without its markers: the bullet has nowhere to go
    // Reported once under this key, so that a level without a marker does not log a line for each
    // bullet.
    fo::log::writeOnce("bullet-target", fo::log::Level::Error,
                       fo::log::concat("bulletForwardMovement: the level has no target ", randomNumber,
                                       " (\"Player\", \"bulletPosition\", \"bulletPosition2\"); bullet removed"));
    engine().destroy(&object());
    return;
  }
  const float speed = static_cast<float>(fo::random().range(kMinSpeed, kMaxSpeed));
  const fo::Vec3 aim = t->transform().position();
  fo::Transform& me = transform();
  // At a delta of 0.02, speeds of 20 to 49 give steps of 0.4 to 0.98 units; moveTowards stops at
  // the aim and does not pass it.
  me.setPosition(fo::math::moveTowards(me.position(), aim, speed * engine().delta()));
  me.lookAt(aim);
  distaceToPlayer = glm::distance(me.position(), aim);
  // It flies on at its target until removed; the first request decides when.
  if (distaceToPlayer <= kArrival && !removalAsked_) {
    removalAsked_ = true;
    engine().destroy(&object(), kRemoveAfterArrival);
  }
}

void bulletForwardMovement::onTriggerEnter(fo::Collider& other) {
  fo::Object& o = other.object();
  if (o.compareTag("Player")) {
    // The hurt does not depend on the target drawn: a bullet bound for a marker still hits a
    // player in its way. It is spent even when no controller was found.
    if (fo::PlayerController* p = playerDamage.get())
      p->applyDamageFrom(damageOfMode(MainMenuShooting::modeNum), &object());
    engine().destroy(&object());
  } else if (o.compareTag("Environment")) {
    engine().destroy(&object());
  }
}

}  // namespace game
