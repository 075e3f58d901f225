#pragma once
// A value picked by dragging along the slider's rectangle. Dragging clamps
// the value to [minValue, maxValue] and calls onValueChanged with it (as a
// float) when it changes. Code that writes `value` calls nothing: the game
// sets the zoom slider from code and must not hear its own change back.
#include <vector>

#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_event.h"

namespace fo {

class Slider final : public ui::PointerTarget {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = true;
  bool vertical = false;  // false: min at the left; true: min at the bottom
  std::vector<UiEvent> onValueChanged;
  ObjectRef fill;    // optional: its Image's fillAmount follows the value
  ObjectRef handle;  // optional: its UiRect's anchors follow the value

  // The value clamped, as a fraction 0..1 of the range.
  float normalizedValue() const;
  // Moves the value by `fraction` of the range (keys and pads), as a drag would.
  void step(float fraction);

  bool pointerDown(const ui::Pointer& p) override;
  void pointerMove(const ui::Pointer& p) override;
  void pointerUp(const ui::Pointer&, bool) override {}

  static void describe(TypeBuilder<Slider>& t);

 private:
  void dragTo(const ui::Pointer& p);
  void setValue(float next);  // clamped; calls onValueChanged when it changes
};

}  // namespace fo
