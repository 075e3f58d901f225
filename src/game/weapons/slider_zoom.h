#pragma once
// On a gun object: keeps the zoom slider's range for the rack's current
// slot and copies the slider into this gun's zoomFOV.
#include "platform/engine/type_info.h"

namespace fo {
class Slider;
class WeaponRack;
}  // namespace fo

namespace game {

class WeaponBehavior;

class SliderZoom : public fo::Component {
 public:
  fo::Ref<WeaponBehavior> WeaponZoom;  // the gun on this object, set when used
  fo::Ref<fo::WeaponRack> playerweapon;
  fo::Ref<fo::Slider> ZoomSlider;

  static void describe(fo::TypeBuilder<SliderZoom>& t);
  void onTick() override;
  // The gun leaves with its widest aiming field of view.
  void onDisable() override;

 private:
  void apply(bool resetToWidest);
};

}  // namespace game
