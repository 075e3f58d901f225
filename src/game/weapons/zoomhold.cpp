/*
 * Each tick while aiming, recentres a slider's range on the current gun's zoomFOV and writes the
 * slider's value back to that gun. At a zoomFOV of 40 the range is 30 to 40; a value of 35 is
 * stored, so the next tick's range is 25 to 35.
 */
#include "game/weapons/zoomhold.h"

#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/ui/slider.h"

namespace game {

void Zoomhold::describe(fo::TypeBuilder<Zoomhold>& t) {
  t.name("Zoomhold")
      .field("sliderVAlues", &Zoomhold::sliderVAlues, fo::Required)
      .field("SliderObject", &Zoomhold::SliderObject)
      .field("fps", &Zoomhold::fps, fo::Required)
      .field("sliderCurrentValue", &Zoomhold::sliderCurrentValue)
      .field("slidernextvale", &Zoomhold::slidernextvale);
}

void Zoomhold::onStart() { rack_ = engine().findComponent<fo::WeaponRack>(true); }

void Zoomhold::onTick() {
  if (!fps->zoomed || !rack_) return;
  const fo::WeaponRack& rack = *rack_;
  const int slot = rack.currentWeapon;
  // An index outside weaponOrder, negative included, leaves both slider and gun as they were.
  if (slot < 0 || slot >= static_cast<int>(rack.weaponOrder.size())) return;
  fo::Object* gunObject = rack.weaponOrder[static_cast<size_t>(slot)].get();
  WeaponBehavior* gun = gunObject ? gunObject->getComponent<WeaponBehavior>() : nullptr;
  if (!gun) return;
  fo::Slider& s = *sliderVAlues;
  s.maxValue = gun->zoomFOV;
  s.minValue = gun->zoomFOV - kNarrowing;
  gun->zoomFOV = s.value;
}

}  // namespace game
