/*
 * Ties UI components to scene data: each describe() pairs string keys with member pointers, and
 * registerUiComponents() enters the types in the component registry. The keys are the names data
 * uses, so renaming one cuts off data written with the old name. Some registered types are
 * described elsewhere, such as TouchField in its own header.
 */
#include "platform/ui/register.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_field.h"
#include "platform/ui/touch_only.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/visibility.h"

namespace fo {

// The scale factor is left out because it is a result of layout, not a setting.
void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.name("Canvas")
      .field("renderMode", &Canvas::renderMode)
      .field("sortOrder", &Canvas::sortOrder)
      .field("referenceWidth", &Canvas::referenceWidth)
      .field("referenceHeight", &Canvas::referenceHeight);
}

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.name("UiRect")
      .field("anchorMin", &UiRect::anchorMin_)
      .field("anchorMax", &UiRect::anchorMax_)
      .field("anchoredPosition", &UiRect::anchoredPosition_)
      .field("size", &UiRect::size_)
      .field("pivot", &UiRect::pivot_);
}


// The pointers name the private fields themselves, so a write through them skips the compare and
// stamp of the setters.
void Text::describe(TypeBuilder<Text>& t) {
  t.name("Text")
      .field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("color", &Text::color_)
      .field("align", &Text::align_)
      .field("bold", &Text::bold_);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.name("Image")
      .field("color", &Image::color_)
      .field("shape", &Image::shape_)
      .field("fillAmount", &Image::fillAmount_)
      .field("fillMethod", &Image::fillMethod_)
      .field("sprite", &Image::sprite_)
      .field("raycastTarget", &Image::raycastTarget);
}

// The count of holding pointers is run-time state and is not listed; it starts at zero.
void Button::describe(TypeBuilder<Button>& t) {
  t.name("Button")
      .field("interactable", &Button::interactable_)
      .field("defaultFocus", &Button::defaultFocus)
      .field("cancel", &Button::cancel)
      .field("onClick", &Button::onClick)
      .field("onDown", &Button::onDown)
      .field("onUp", &Button::onUp)
      .field("pressedTint", &Button::pressedTint)
      .field("disabledTint", &Button::disabledTint);
}

// A write to value through this pointer neither clamps nor calls onValueChanged. With a range of 0
// to 10, a value of 15 stays 15 until a drag or step, while normalizedValue() reports 1.
void Slider::describe(TypeBuilder<Slider>& t) {
  t.name("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("interactable", &Slider::interactable)
      .field("vertical", &Slider::vertical)
      .field("onValueChanged", &Slider::onValueChanged)
      .field("fill", &Slider::fill)
      .field("handle", &Slider::handle);
}

void Joystick::describe(TypeBuilder<Joystick>& t) {
  t.name("Joystick")
      .field("radius", &Joystick::radius)
      .field("knob", &Joystick::knob)
      .field("axisX", &Joystick::axisX)
      .field("axisY", &Joystick::axisY);
}

// Describing a type does not register it; each needs its own line here.
void registerUiComponents() {
  ComponentRegistry::add<Canvas>();
  ComponentRegistry::add<UiRect>();
  ComponentRegistry::add<Text>();
  ComponentRegistry::add<Image>();
  ComponentRegistry::add<Button>();
  ComponentRegistry::add<Slider>();
  ComponentRegistry::add<Joystick>();
  ComponentRegistry::add<TouchField>();
  ComponentRegistry::add<TouchOnly>();
  ComponentRegistry::add<Visibility>();
}

}  // namespace fo
