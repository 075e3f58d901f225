#pragma once
// While the player aims, lets a slider narrow the current gun's zoomFOV:
// the slider's top follows the value just written, so one aiming can only
// narrow the view further.
#include "platform/engine/type_info.h"

namespace fo {
class PlayerController;
class Slider;
class WeaponRack;
}  // namespace fo

namespace game {

class Zoomhold : public fo::Component {
 public:
  static constexpr float kNarrowing = 10;  // degrees below the gun's zoomFOV the slider reaches

  fo::Ref<fo::Slider> sliderVAlues;
  fo::ObjectRef SliderObject;
  fo::Ref<fo::PlayerController> fps;
  float sliderCurrentValue = 0;
  float slidernextvale = 0;

  static void describe(fo::TypeBuilder<Zoomhold>& t);
  void onStart() override;
  void onTick() override;

 private:
  fo::Ref<fo::WeaponRack> rack_;  // the level's weapon rack
};

}  // namespace game
