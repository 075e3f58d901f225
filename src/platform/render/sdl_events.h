#pragma once
// SDL events in our own terms. Internal to the render folder: the only
// header outside SDL's own that names an SDL type.
#include <optional>

#include "platform/input/input_event.h"

union SDL_Event;

namespace fo {

// The InputEvent for `e`, or nothing for events the game does not use (key
// repeats, mouse events SDL makes up from touches). Touch positions are
// scaled to the `width` x `height` window.
std::optional<InputEvent> translateEvent(const SDL_Event& e, int width, int height);

}  // namespace fo
