#pragma once
// Named buttons and axes and the device controls behind them, read from a
// bindings file such as content/input/bindings.json:
//
//   {"buttons": {"Jump": ["key space", "gamepad a"], "Fire": ["mouse 1", "gamepad righttrigger"]},
//    "axes": {"Horizontal": [{"negative": "key a", "positive": "key d"},
//                            {"axis": "gamepad leftx", "deadzone": 0.15}],
//             "Mouse X": [{"axis": "mouse x", "scale": 0.1}]}}
//
// A control is "<device> <name>": key <key name>, mouse 1..5 / wheelup /
// wheeldown, gamepad <button> or <axis> (an axis counts as a button past
// half way). Axis sources are a pair of controls (-1 / +1) or a device axis
// (mouse x, mouse y, mouse wheel, gamepad leftx/lefty/rightx/righty/
// lefttrigger/righttrigger) times `scale`, ignored inside `deadzone`.
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace fo::input {

struct Control {
  enum class Device : uint8_t { Key, Mouse, MouseWheel, GamepadButton, GamepadAxis };
  Device device = Device::Key;
  std::string name;  // key or gamepad name; "1".."5" for mouse buttons
  int sign = 1;      // wheel and gamepad axes: which direction presses
};

struct AxisSource {
  enum class Kind : uint8_t { Pair, MouseX, MouseY, MouseWheel, Gamepad };
  Kind kind = Kind::Pair;
  Control negative, positive;  // Pair
  std::string gamepadAxis;     // Gamepad
  float scale = 1;
  float deadzone = 0;
};

struct Bindings {
  std::vector<std::pair<std::string, std::vector<Control>>> buttons;
  std::vector<std::pair<std::string, std::vector<AxisSource>>> axes;
};

// Reads a bindings file. Every fault (unknown device, key or field) is an
// error naming the file, the JSON path and the value; what is valid is kept.
Bindings loadBindings(const std::string& file, std::vector<LoadError>& errors);
Bindings parseBindings(std::string_view json, const std::string& file, std::vector<LoadError>& errors);

}  // namespace fo::input
