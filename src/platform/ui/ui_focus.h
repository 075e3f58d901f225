#pragma once
// Menus without a pointer. Among the buttons and sliders a pointer could
// reach (on screen, interactable, not covered by a dialog), one has the
// focus, drawn with a ring: the arrow keys, the d-pad and the left stick
// move it to the nearest element that way, Tab and Shift+Tab go through them
// in order, Enter or the pad's A presses it (a slider steps with left and
// right), and Escape or the pad's B presses the cancel button of what is on
// top. A screen takes part only while one of its buttons is marked as a
// default focus or cancel, so the touch controls of a level being played
// never take keys. A mouse or touch hides the ring until keys are used again.
#include <functional>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/pointer_target.h"

namespace fo {

class Engine;
class InputSystem;
class UiLayout;

namespace ui {

// The element a press at `at` reaches, or nullptr: the top-most element or
// blocking image under it (the same rule pointers follow).
PointerTarget* targetAt(const UiLayout& layout, Vec2 at);

class Focus {
 public:
  // `layout` lays `engine`'s UI out when first called: only a screen that
  // takes keys needs it, so a level being played never lays out for this.
  void update(const InputSystem& input, const Engine& engine, const std::function<const UiLayout&()>& layout);
  void draw(const UiLayout& layout, DrawList& out) const;

  PointerTarget* focused() const { return focus_.get(); }
  bool ringShown() const { return shown_; }
  // Escape or B pressed a cancel button in this frame's input phase (the
  // level's own Escape handling then stands aside).
  bool cancelled() const { return cancelled_; }

 private:
  std::vector<PointerTarget*> candidates(const UiLayout& layout) const;
  void move(const std::vector<PointerTarget*>& all, const UiLayout& layout, Vec2 direction);
  Ref<PointerTarget> focus_;
  bool shown_ = false;
  bool cancelled_ = false;
  Vec2 stickBefore_{0, 0};
};

}  // namespace ui
}  // namespace fo
