#pragma once
// Device events in our own terms. The window turns SDL events into these;
// scripted input (tests, the autoplay bot) makes them directly.
#include <cstdint>
#include <string>

namespace fo {

enum class InputEventKind : uint8_t {
  KeyDown, KeyUp,              // key: SDL-independent key name, e.g. "w", "space", "left shift", "escape"
  MouseMove,                   // x, y: window pixels; dx, dy: relative motion
  MouseDown, MouseUp,          // button: 1 left, 2 middle, 3 right; x, y
  MouseWheel,                  // dy: wheel steps, + away from the user
  TouchDown, TouchMove, TouchUp,  // finger id; x, y in window pixels
  GamepadButtonDown, GamepadButtonUp,  // key: "a", "b", "x", "y", "start", "leftshoulder", ...
  GamepadAxis,                 // key: "leftx", "lefty", "rightx", "righty", "lefttrigger", ...; value -1..1
  GamepadConnected, GamepadDisconnected,  // key: the pad's name as its driver gives it
  WindowResized,               // x, y: new size in pixels
  FocusGained, FocusLost,
  AppPaused, AppResumed,       // sent to the background or minimised; back in front
  Quit,
  // Made by scripted input only: key is a named button or axis, whatever
  // device binds it; value is the axis value.
  NamedButtonDown, NamedButtonUp, NamedAxis,
};

struct InputEvent {
  InputEventKind kind;
  std::string key;   // key, gamepad button or axis name (lower case)
  int button = 0;
  int64_t finger = 0;
  float x = 0, y = 0;    // pixels from the window's top-left corner
  float dx = 0, dy = 0;
  float value = 0;
};

}  // namespace fo
