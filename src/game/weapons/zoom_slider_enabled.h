#pragma once
// The sniper scope overlay, one per level on the camera it drives: while a
// sniper gun aims it hides the gun models, shows the zoom slider and sets
// the field of view from it. The player controller reaches it through the
// package's ZoomOverlay when aiming starts and ends.
#include <vector>

#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace fo {
class Camera;
class Image;
class Slider;
class Text;
}  // namespace fo

namespace game {

class ZoomSliderEnabled : public fo::Component, public fo::ZoomOverlay {
 public:
  static constexpr float kScopeFOV = 25;   // degrees when the overlay comes up
  static constexpr float kNormalFOV = 75;  // degrees when it goes

  fo::Ref<fo::Slider> zoomSlid;  // its value is a field of view, degrees
  static inline bool isZoomSliderOn = false;  // the player is aiming
  std::vector<fo::ObjectRef> HideGuns;        // empty entries allowed
  static inline bool isSniper = false;        // the selected gun is a sniper gun
  static inline fo::Ref<ZoomSliderEnabled> ins;
  fo::Ref<fo::Image> fillIMAGE;
  fo::Ref<fo::Text> zoomValueText;  // magnification label

  static void describe(fo::TypeBuilder<ZoomSliderEnabled>& t);
  void onStart() override;
  void onTick() override;
  // While the scope is up its field of view holds against the sights'
  // easing toward the gun's own aiming field of view.
  void onLateTick() override;

  void SliderFunction();
  void EnableGuns();
  void EnableZoomScopeForSNiper();

  void aimingStarted() override;
  void aimingEnded() override;
  void setSniper(bool sniper) override { isSniper = sniper; }

 private:
  void showGuns(bool on);
  void label();
  void setFieldOfView(float degrees);

  float scopeFOV_ = 0;  // degrees the scope holds the camera at; 0 while it is down
};

}  // namespace game
