#pragma once
// The game's request to end the application. The app's frame loop reads it
// after each frame and closes cleanly (the store has already written every
// value through).
namespace fo::services {

void requestQuit();
bool quitRequested();
void clearQuitRequest();  // tests

}  // namespace fo::services
