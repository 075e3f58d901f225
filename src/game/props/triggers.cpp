/*
 * Reacts to colliders entering three kinds of trigger volume: one starts an opening animation with
 * its sound and then removes itself, one enables another collider, and one writes a debug line.
 * Only the last looks at what came in; the other two ignore the collider they are handed, so
 * whatever the physics reports sets them off.
 */
#include "game/props/triggers.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace game {

void SarcophagusTrigger::describe(fo::TypeBuilder<SarcophagusTrigger>& t) {
  t.name("SarcophagusTrigger")
      .field("Sarcophagus", &SarcophagusTrigger::Sarcophagus, fo::Required)
      .needs(fo::need<fo::AudioSource>("the sound of the lid"))
      .needs(fo::needTrigger("the space that opens it"));
}

void SarcophagusTrigger::onTriggerEnter(fo::Collider&) {
  if (!canOpen) return;
  // Cleared before the work is done, so a second entry during the ten seconds before removal
  // neither replays the sound nor asks for removal again.
  canOpen = false;
  if (auto* sound = object().getComponent<fo::AudioSource>()) sound->play();
  Sarcophagus->setBool("Open", true);
  engine().destroy(&object(), kRemoveDelay);
}

void EdgeClimbTriggerActivate::describe(fo::TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.name("EdgeClimbTriggerActivate")
      .field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate, fo::Required)
      .needs(fo::needTrigger("the space that arms the climb"));
}

void EdgeClimbTriggerActivate::onTriggerEnter(fo::Collider&) { triggerToActivate->setEnabled(true); }

void CheckWhoisColliding::describe(fo::TypeBuilder<CheckWhoisColliding>& t) {
  t.name("CheckWhoisColliding").needs(fo::needTrigger("the space it watches"));
}

void CheckWhoisColliding::onTriggerEnter(fo::Collider& other) {
  fo::log::debug(other.object().compareTag("Player") ? "Player" : "Not Player");
}

}  // namespace game
