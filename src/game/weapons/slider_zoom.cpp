#include "game/weapons/slider_zoom.h"

#include "game/weapons/weapon_behavior.h"
#include "platform/fps/weapon_rack.h"
#include "platform/ui/slider.h"

namespace game {

namespace {

struct ZoomRange {
  float min, max;  // degrees of field of view
};

// Slots outside 2 to 7 keep whatever range the slider has.
bool rangeOfSlot(int slot, ZoomRange& out) {
  if (slot == 2) out = {50, 65};
  else if (slot >= 3 && slot <= 6) out = {50, 55};
  else if (slot == 7) out = {15, 30};
  else return false;
  return true;
}

}  // namespace

void SliderZoom::describe(fo::TypeBuilder<SliderZoom>& t) {
  t.name("SliderZoom")
      .field("playerweapon", &SliderZoom::playerweapon, fo::Required)
      .field("ZoomSlider", &SliderZoom::ZoomSlider, fo::Required)
      .needs(fo::need<WeaponBehavior>("the gun whose aiming field of view it sets"));
}

void SliderZoom::apply(bool resetToWidest) {
  // A scene being unloaded may have taken the rack or slider first.
  if (!playerweapon || !ZoomSlider) return;
  ZoomRange r{};
  if (!rangeOfSlot(playerweapon->currentWeapon, r)) return;
  fo::Slider& s = *ZoomSlider;
  s.maxValue = r.max;
  s.minValue = r.min;
  if (resetToWidest) s.value = s.maxValue;
  WeaponZoom = object().getComponent<WeaponBehavior>();
  if (WeaponZoom) WeaponZoom->zoomFOV = s.value;
}

void SliderZoom::onTick() { apply(false); }

void SliderZoom::onDisable() { apply(true); }

}  // namespace game
