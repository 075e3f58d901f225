/*
 * Decides whether a name is a known key, gamepad button or gamepad axis. Each check is an exact,
 * case-sensitive search of a fixed table, except that single letters and digits are tested by
 * range. No state is kept between calls.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <array>

namespace fo::input {

namespace {
// The size must match the number of names: one too many does not compile, and one too few leaves
// an empty entry that would make an empty name pass.
constexpr std::array<std::string_view, 57> kKeys = {
    "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end",
    "page up", "page down", "up", "down", "left", "right", "left shift", "right shift",
    "left ctrl", "right ctrl", "left alt", "right alt", "caps lock", "`", "-", "=", "[", "]",
    "\\", ";", "'", ",", ".", "/", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10",
    "f11", "f12", "keypad 0", "keypad 1", "keypad 2", "keypad 3", "keypad 4", "keypad 5",
    "keypad 6", "keypad 7", "keypad 8", "keypad 9", "keypad enter", "pause"};
constexpr std::array<std::string_view, 15> kPadButtons = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"};
constexpr std::array<std::string_view, 6> kPadAxes = {"leftx", "lefty", "rightx", "righty",
                                                      "lefttrigger", "righttrigger"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// Only lower-case letters pass, so "a" is a key name and "A" is not.
bool isKeyName(std::string_view name) {
  // Letters and digits are their own names.
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return true;
  return among(kKeys, name);
}

bool isGamepadButton(std::string_view name) { return among(kPadButtons, name); }
bool isGamepadAxis(std::string_view name) { return among(kPadAxes, name); }

}  // namespace fo::input
