#pragma once
// The device control names the window produces (lower-case, as in
// input_event.h), for checking bindings files.
#include <string_view>

namespace fo::input {

bool isKeyName(std::string_view name);
bool isGamepadButton(std::string_view name);
bool isGamepadAxis(std::string_view name);

}  // namespace fo::input
