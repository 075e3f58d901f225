#include "game/weapons/zoom_slider_enabled.h"

#include <string>

#include "game/menus/scope_selection_script.h"
#include "platform/fps/sight_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

void ZoomSliderEnabled::describe(fo::TypeBuilder<ZoomSliderEnabled>& t) {
  t.name("ZoomSliderEnabled")
      .field("zoomSlid", &ZoomSliderEnabled::zoomSlid, fo::Required)
      .field("HideGuns", &ZoomSliderEnabled::HideGuns)
      .field("fillIMAGE", &ZoomSliderEnabled::fillIMAGE, fo::Required)
      .field("zoomValueText", &ZoomSliderEnabled::zoomValueText, fo::Required)
      .op("SliderFunction", &ZoomSliderEnabled::SliderFunction)
      .op("EnableGuns", &ZoomSliderEnabled::EnableGuns)
      .op("EnableZoomScopeForSNiper", &ZoomSliderEnabled::EnableZoomScopeForSNiper)
      .needs(fo::need<fo::Camera>("the view whose field of view the scope sets"));
}

void ZoomSliderEnabled::onStart() {
  ins = this;
  isZoomSliderOn = false;
  zoomSlid->value = zoomSlid->maxValue;
  fillIMAGE->setFillAmount(0);
  label();
}

void ZoomSliderEnabled::label() {
  // The slider is a field of view: 25 less it is the magnification.
  zoomValueText->setText(std::to_string(static_cast<int>(kScopeFOV - zoomSlid->value)) + "X");
}

void ZoomSliderEnabled::setFieldOfView(float degrees) {
  // The scope's views are for the reference view; the player's own scales them.
  if (auto* cam = object().getComponent<fo::Camera>()) cam->fieldOfView = fo::SightController::scaled(degrees);
}

void ZoomSliderEnabled::showGuns(bool on) {
  for (const fo::ObjectRef& g : HideGuns)
    if (fo::Object* o = g.get()) o->setActive(on);
  zoomSlid->object().setActive(!on);
}

void ZoomSliderEnabled::SliderFunction() {
  if (isZoomSliderOn) {
    setFieldOfView(zoomSlid->value);
    // While the overlay is up (a sniper gun, or scope 3 on any gun) the
    // slider's view holds against the sights easing back to the gun's own.
    if (scopeFOV_ > 0 || zoomSlid->object().activeSelf()) scopeFOV_ = zoomSlid->value;
  }
  label();
}

void ZoomSliderEnabled::EnableZoomScopeForSNiper() {
  if (!isSniper) return;
  showGuns(false);
  setFieldOfView(kScopeFOV);
  scopeFOV_ = kScopeFOV;
}

void ZoomSliderEnabled::EnableGuns() {
  showGuns(true);
  setFieldOfView(kNormalFOV);
  scopeFOV_ = 0;
  fillIMAGE->setFillAmount(zoomSlid->value);
}

void ZoomSliderEnabled::onTick() {
  // Scope 3 brings the slider overlay to every gun, without the zoom.
  if (ScopeSelectionScript::scopeNumber == 3 && isZoomSliderOn && !zoomSlid->object().activeSelf()) showGuns(false);
}

void ZoomSliderEnabled::onLateTick() {
  if (scopeFOV_ > 0 && isZoomSliderOn) setFieldOfView(scopeFOV_);
}

void ZoomSliderEnabled::aimingStarted() {
  isZoomSliderOn = true;
  EnableZoomScopeForSNiper();
}

void ZoomSliderEnabled::aimingEnded() {
  isZoomSliderOn = false;
  EnableGuns();
}

}  // namespace game
