#pragma once
// The work behind InputControl.EnableJustOnGuns (the gun list lives here,
// beside the switcher): hides entries 0 .. 30 of the level's gun list, then
// shows the gun the weapon rack holds, so only that gun's object is left
// active.
namespace game {

class InputControl;

void EnableJustOnGuns(InputControl& bridge);

}  // namespace game
