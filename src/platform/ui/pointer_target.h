#pragma once
// What a UI element that takes pointers (buttons, sliders, the joystick,
// the touch field) is told by the UI system. A pointer is a finger, or the
// mouse as finger -1. The element a pointer goes down on captures it until
// it comes up, whatever it moves over.
#include <cstdint>

#include "platform/engine/type_info.h"
#include "platform/ui/screen_rect.h"

namespace fo::ui {

struct Pointer {
  int64_t id = 0;        // finger id; -1 for the mouse
  Vec2 position{0, 0};   // window pixels, top-left origin
  ScreenRect rect;       // the element's rectangle in the last layout
  float scale = 1;       // window pixels per reference pixel of its canvas
};

class PointerTarget : public Component {
 public:
  // Returns true to capture the pointer. Refusing still swallows the press.
  virtual bool pointerDown(const Pointer& p) = 0;
  virtual void pointerMove(const Pointer&) {}
  // `inside`: the pointer came up over the element's rectangle.
  virtual void pointerUp(const Pointer& p, bool inside) = 0;
  // False ends the capture early: the element is sent pointerUp (outside).
  virtual bool keepsPointer() const { return true; }
};

}  // namespace fo::ui
