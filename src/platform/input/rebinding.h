#pragma once
// The player's own bindings: a named button's control replaced by another
// (the settings screen's "press the new key"), written and read back as
// settings text ("key e, gamepad y"), and the glyph a prompt shows for a
// control ("E", "RB").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/bindings.h"
#include "platform/input/input_event.h"

namespace fo::input {

// Keyboard and mouse, or pad: a button keeps one binding of each family
// the player changes.
enum class Family : uint8_t { KeyboardMouse, Pad };
Family familyOf(const Control& c);

// "key e", "mouse 1", "gamepad leftx-": the bindings file's own text.
std::string controlText(const Control& c);
std::string controlsText(const std::vector<Control>& controls);  // joined with ", "
// Reads controlsText's form back; nothing when any part is not a control.
std::optional<std::vector<Control>> parseControls(std::string_view text);

// What a prompt shows for a control: "E", "Space", "Left mouse", "A", "RB", "RT".
std::string glyph(const Control& c);

// The glyph of `button`'s first control of `family`; "" when it has none.
std::string glyphOf(const Bindings& b, std::string_view button, Family family);

// The control a device event presses, if it is one a button can take
// (a key, a mouse button, a pad button, a trigger or a stick pushed most
// of the way).
std::optional<Control> controlOf(const InputEvent& e);

// The controls of `button`, or nullptr when the bindings have no such button.
std::vector<Control>* controlsOf(Bindings& b, std::string_view button);

struct Rebound {
  std::string clashedWith;  // the button that had the control, "" when none
  std::optional<Control> handedOver;  // what that button took in exchange
};

// Binds `control` to `button` in place of the button's first control of the
// same family (added when it has none). A button that already had `control`
// loses it and takes the replaced control instead, so no two buttons share
// a control and nothing is left unbound by a swap.
Rebound rebind(Bindings& b, std::string_view button, const Control& control);

}  // namespace fo::input
