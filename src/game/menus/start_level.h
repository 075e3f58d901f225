#pragma once
// Straight into a level, as the menu and gun shop would hand it over: sets
// the mode, the level number and the start enemy count (the next-level
// rule of the level catalogue), reads the stored auto-fire switch as the
// gun shop does, and asks for the level's scene.
namespace fo {
class Engine;
}

namespace game {

// `mode` 1 easy, 2 challenge, 3 zombie; `level` >= 1. Returns the build
// index asked for (the gun shop's fallback, scene 8, past level 42), or -1
// when the build list has no such scene (nothing is loaded then). The load
// happens after the current frame, or at once when `now`.
int startLevel(fo::Engine& engine, int mode, int level, bool now = false);

}  // namespace game
