#include "platform/input/device_use.h"

#include <cmath>

namespace fo::input {

namespace {
constexpr float kStickDrift = 0.3f;  // a worn stick at rest reads up to this
}

std::optional<InputDevice> deviceOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove: return InputDevice::Touch;
    case InputEventKind::KeyDown:
    case InputEventKind::MouseWheel: return InputDevice::KeyboardMouse;
    // A click alone says nothing: it may be on an on-screen button still
    // showing, and it lands there; moving the mouse is what a desk player does.
    case InputEventKind::MouseDown: return std::nullopt;
    case InputEventKind::MouseMove:
      if (e.dx != 0 || e.dy != 0) return InputDevice::KeyboardMouse;
      return std::nullopt;
    case InputEventKind::GamepadButtonDown: return InputDevice::Pad;
    case InputEventKind::GamepadAxis:
      if (std::fabs(e.value) > kStickDrift) return InputDevice::Pad;
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace fo::input
