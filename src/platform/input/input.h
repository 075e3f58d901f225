#pragma once
// The game's view of input: the current InputSystem's named buttons and
// axes. With no InputSystem every query reads false / 0.
#include <string_view>

#include "platform/engine/math.h"

namespace fo::input {

bool held(std::string_view button);
bool wentDown(std::string_view button);  // this frame only
bool wentUp(std::string_view button);
float axis(std::string_view name);
void setAxis(std::string_view name, float value);
// An on-screen twin of a named button presses or lets go of it: the change
// counts from the next input phase, as a device's would, so a tap within
// one frame still goes down and up once.
void pressButton(std::string_view button, bool down);
bool keyHeld(std::string_view key);
bool keyWentDown(std::string_view key);
bool mouseHeld(int button);
Vec2 mousePosition();

}  // namespace fo::input
