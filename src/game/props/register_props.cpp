/*
 * Adds the prop and trigger components to the component registry from a single function, one call
 * per class.
 */
#include "game/props/register_props.h"

#include "game/props/health_pickup.h"
#include "game/props/lever_logic.h"
#include "game/props/motion.h"
#include "game/props/play_audio_at_pos.h"
#include "game/props/random_player_positions.h"
#include "game/props/share_buttons.h"
#include "game/props/starters.h"
#include "game/props/timers.h"
#include "game/props/triggers.h"

namespace game {

// The names and fields come from each class's own describe, so none are given here. A new prop
// needs a line in this list and its header included above; without the line this function does not
// register it. ShareButton has no line because it is only the base of ShareApp and ShareNetwork,
// which are registered themselves.
void registerPropsComponents() {
  fo::ComponentRegistry::add<PlayAudioAtPos>();
  fo::ComponentRegistry::add<HealthPickup>();
  fo::ComponentRegistry::add<LeverLogic>();
  fo::ComponentRegistry::add<SarcophagusTrigger>();
  fo::ComponentRegistry::add<EdgeClimbTriggerActivate>();
  fo::ComponentRegistry::add<destroyMe>();
  fo::ComponentRegistry::add<hideAfterSomeTime>();
  fo::ComponentRegistry::add<DestroyAfterSomeTime>();
  fo::ComponentRegistry::add<RotateObject>();
  fo::ComponentRegistry::add<AS_rotation>();
  fo::ComponentRegistry::add<AddForce2>();
  fo::ComponentRegistry::add<Flashlight2>();
  fo::ComponentRegistry::add<RandomPlayerPositions>();
  fo::ComponentRegistry::add<coinsound>();
  fo::ComponentRegistry::add<checkamnin>();
  fo::ComponentRegistry::add<ShareApp>();
  fo::ComponentRegistry::add<ShareNetwork>();
  fo::ComponentRegistry::add<CheckWhoisColliding>();
}

}  // namespace game
