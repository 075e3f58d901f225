#pragma once
// The player's guns: an ordered list of gun objects under this object, the
// one in hand, and the timed switch between them. The player's select presses
// pick slots here, unless the scene has a WeaponSwitcher to hand them to. Sits on the weapon object
// (the camera child that carries the guns).
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

class AudioSource;
class GunHooks;
class ParticleSystem;
class PlayerIntent;

class WeaponRack : public Component {
 public:
  std::vector<ObjectRef> weaponOrder;  // gun objects; slot 0 is the rack's own (empty hands)
  int currentWeapon = 0;               // slot in weaponOrder
  bool switching = false;              // a switch is under way
  float sprintSwitchTime = 0;          // game time the gun's sprint pose last changed (set by the gun)
  float switchTime = 0.4f;             // seconds for a whole switch, > 0
  ObjectRef player;                    // optional: the player object whose intent selects guns
  Ref<ParticleSystem> pickupParticles; // optional pickup effect
  Ref<AudioSource> pickupSound;        // optional
  TemplateRef ammoDisplay;             // optional: instantiated at start
  // The ammo display the gun writes to: the instance of `ammoDisplay`, or
  // one the scene hands over (a display laid out in the HUD).
  ObjectRef ammoGuiObjInstance;
  Color waterMuzzleFlashColor{0.4f, 0.6f, 0.8f, 1};

  static void describe(TypeBuilder<WeaponRack>& t);
  void onStart() override;
  void onTick() override;

  // Switches to `slot` by a routine run on `runner` (the caller), so the
  // switch ends with the caller. Ignored for a slot out of range or while a
  // switch runs.
  void selectWeapon(Component& runner, int slot);
  void PlayPickupEffect();
  void SelectNextWeapon();  // named operation: the next slot, by a routine on the rack
  // The gun interface of the gun in hand, or nullptr.
  GunHooks* currentGun() const;
  GunHooks* gunAt(int slot) const;

 private:
  static Routine switchRoutine(Ref<WeaponRack> rack, int slot);
  void showOnly(int slot);
  Ref<PlayerIntent> intent_;
  // Each slot's gun as last found, asked for by several ticks a frame: kept
  // while the slot holds the same object and the gun component lives.
  struct FoundGun {
    ObjectRef object;
    Ref<Component> component;
    GunHooks* hooks = nullptr;
  };
  mutable std::vector<FoundGun> found_;
};

}  // namespace fo
