/*
 * Heals the player and decides whether the pickup is used up. The registered action enters through
 * PickUpByPlayer, which finds the scene's player and passes its object to PickUpItem; code that
 * already knows the user can call PickUpItem directly. Both outcomes sound through the
 * PlayAudioAtPos service.
 */
#include "game/props/health_pickup.h"

#include "game/props/play_audio_at_pos.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/physics/collider.h"

namespace game {

void HealthPickup::describe(fo::TypeBuilder<HealthPickup>& t) {
  t.name("HealthPickup")
      .field("healthToAdd", &HealthPickup::healthToAdd)
      .field("removeOnUse", &HealthPickup::removeOnUse)
      .field("pickupSound", &HealthPickup::pickupSound)
      .field("fullSound", &HealthPickup::fullSound)
      .op("PickUpItem", &HealthPickup::PickUpByPlayer)
      .needs(fo::need<PlayAudioAtPos>("the pickup sounds, played where it lies").inScene())
      .needs(fo::need<fo::Collider>("what the player's use ray meets"));
}

void HealthPickup::PickUpByPlayer() {
  if (auto* player = engine().findComponent<fo::PlayerController>()) PickUpItem(&player->object());
}

void HealthPickup::PickUpItem(fo::Object* user) {
  auto* controller = user ? user->getComponent<fo::PlayerController>() : nullptr;
  if (!controller) return;
  if (controller->hitPoints < controller->maximumHitPoints) {
    controller->HealPlayer(healthToAdd);
    // The service plays from an object of its own, so destroying this pickup on the next line does
    // not take the sound with it.
    playAtPickup(pickupSound);
    if (removeOnUse) engine().destroy(&object());
  } else {
    playAtPickup(fullSound);
  }
}

void HealthPickup::playAtPickup(const fo::SoundRef& sound) {
  // Sound is not a condition for healing: with no clip set or no service in place, the pickup
  // works silently.
  if (!sound || !PlayAudioAtPos::instance) return;
  PlayAudioAtPos::instance->PlayClipAt(sound, transform().position(), kSoundVolume, 1, 1);
}

}  // namespace game
