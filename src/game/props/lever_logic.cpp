/*
 * Being on screen arms the lever through canActivate, trigger contact and distance decide whether
 * the prompt shows, and onLateTick watches the button. All of it ends in Activate, whose finish
 * flag outlasts later changes of visibility.
 */
#include "game/props/lever_logic.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace game {

void LeverLogic::describe(fo::TypeBuilder<LeverLogic>& t) {
  t.name("LeverLogic")
      .field("StatueAnimatorToEnable", &LeverLogic::StatueAnimatorToEnable, fo::Required)
      .field("LeverAnimator", &LeverLogic::LeverAnimator, fo::Required)
      .field("Player", &LeverLogic::Player, fo::Required)
      .field("Distance", &LeverLogic::Distance)
      .field("PopUp", &LeverLogic::PopUp, fo::Required)
      .op("Activate", &LeverLogic::Activate)
      .needs(fo::need<fo::AudioSource>("the sound of the pull"))
      .needs(fo::needTrigger("the space the player stands in to use it"));
}

void LeverLogic::onBecameVisible() { canActivate = !finish; }

void LeverLogic::onBecameInvisible() {
  canActivate = false;
  showPrompt(false);
}

void LeverLogic::onTriggerStay(fo::Collider&) {
  // The distance is to Player, not to the collider reported, so another body in the trigger cannot
  // bring up the prompt while the player is far off. With Distance 3, 2.9 shows it and exactly 3
  // does not.
  const float d = glm::distance(Player->transform().position(), transform().position());
  showPrompt(d < Distance && canActivate && !finish);
}

void LeverLogic::onTriggerExit(fo::Collider&) { showPrompt(false); }

void LeverLogic::onLateTick() {
  if (canActivate && use_.wentUp()) Activate();
}

void LeverLogic::Activate() {
  // Both flags are needed: clearing canActivate stops a second button pull while the lever stays
  // on screen, and finish keeps onBecameVisible from arming it again.
  canActivate = false;
  finish = true;
  LeverAnimator->setTrigger("ActivateLever");
  StatueAnimatorToEnable->setTrigger("ActivateStatue");
  if (auto* sound = object().getComponent<fo::AudioSource>()) sound->play();
  showPrompt(false);
}

void LeverLogic::showPrompt(bool on) { PopUp->setActive(on); }

}  // namespace game
