#pragma once
// Which of the player's devices an event comes from, for a game that runs
// touch, mouse and keyboard, and pad in one build and follows the one in
// use: the on-screen controls show for touch, prompts name the keys or pad
// buttons of the device used last.
#include <cstdint>
#include <optional>

#include "platform/input/input_event.h"

namespace fo {

enum class InputDevice : uint8_t { Touch, KeyboardMouse, Pad };

namespace input {

// The device behind `e`; nothing for events that say nothing of it (window
// events, scripted named buttons, a resting stick's drift, mouse clicks and
// mouse events with no motion).
std::optional<InputDevice> deviceOf(const InputEvent& e);

}  // namespace input
}  // namespace fo
