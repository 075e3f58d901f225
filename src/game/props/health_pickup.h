#pragma once
// A pickup that heals the player who uses it; at full health it only
// sounds and stays for later.
#include "platform/audio/sound_ref.h"
#include "platform/engine/type_info.h"

namespace game {

class HealthPickup : public fo::Component {
 public:
  static constexpr float kSoundVolume = 0.75f;

  float healthToAdd = 25;
  bool removeOnUse = true;
  fo::SoundRef pickupSound;  // optional
  fo::SoundRef fullSound;    // optional

  static void describe(fo::TypeBuilder<HealthPickup>& t);

  // `user` is the player object; one without a player controller is ignored.
  void PickUpItem(fo::Object* user);
  // The package's use action names no user: the scene's player uses it.
  void PickUpByPlayer();

 private:
  void playAtPickup(const fo::SoundRef& sound);
};

}  // namespace game
