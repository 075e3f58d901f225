/*
 * Maps a pointer position or a step to a value in the range. Both routes end in setValue(), which
 * clamps, stores and then notifies, so listeners already see the new value.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace fo {

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  if (range == 0) return 0;
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

bool Slider::pointerDown(const ui::Pointer& p) {
  if (!interactable) return false;
  dragTo(p);  // a press jumps the value to the pointer
  return true;
}

void Slider::pointerMove(const ui::Pointer& p) {
  if (interactable) dragTo(p);
}

void Slider::dragTo(const ui::Pointer& p) {
  const ui::ScreenRect& r = p.rect;
  // Measured up from the bottom edge; an empty rectangle gives 0, hence minValue.
  float t = vertical ? (r.h > 0 ? (r.y + r.h - p.position.y) / r.h : 0)
                     : (r.w > 0 ? (p.position.x - r.x) / r.w : 0);
  t = std::clamp(t, 0.0f, 1.0f);
  setValue(minValue + t * (maxValue - minValue));
}

void Slider::step(float fraction) {
  if (interactable) setValue(value + fraction * (maxValue - minValue));
}

void Slider::setValue(float next) {
  // std::clamp needs ordered bounds, and sorting them lets minValue 10 with maxValue 0 work as a
  // reversed slider.
  next = std::clamp(next, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (next == value) return;
  value = next;
  for (const UiEvent& e : onValueChanged) invoke(e, value);
}

}  // namespace fo
