#pragma once
namespace fo {
// Registers Canvas, UiRect, Text, Image, Button, Slider, Joystick and
// TouchField by name for scene files.
void registerUiComponents();
}  // namespace fo
