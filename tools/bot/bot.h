#pragma once
// The autoplay bot: plays the running level the way a player would, only
// through the input bridge's handlers, scripted device events (look and
// stick axes) and the level's UI and menu buttons. It looks at the world as
// a player sees it: where enemies stand and whether they are in sight, its
// own view, health and clip counter, and what a player learns of his guns
// (how far each kicks and sprays); it never writes game state.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace fo {
class Engine;
class InputSystem;
}  // namespace fo

namespace fo::bot {

struct Options {
  InputSystem* input = nullptr;  // required: scripted look and stick events go here
  float frameTime = 1.0f / 60.0f;
  float maxSeconds = 240;    // real seconds of play before giving up (the slow ending counts)
  bool standStill = false;   // a player who does nothing: for fail paths
  bool pressNext = false;    // press "next" on the complete panel once it shows
  float turnRate = 240;      // degrees per second the bot turns its view at most
  std::FILE* trace = nullptr;  // twice a second, what the bot sees and does
};

struct Outcome {
  bool win = false;   // the level-complete panel showed
  bool fail = false;  // the fail panel showed
  float seconds = 0;  // real seconds from the call to the panel (or the give-up)
  int kills = 0;      // enemies seen dying
  int cash = 0;       // "CurrentCash" gained
  bool stuck = false;  // neither panel: the bot stood in one spot at the end, or an enemy was stuck
  float longestStill = 0;  // seconds the bot stood idle (within a metre of one spot, not firing), enemies alive
  std::vector<std::string> stuckEnemies;  // enemies that made no progress for 10 s out of sight
};

// Plays the level loaded in `engine` (one with an in-level controller)
// until its complete or fail panel shows, stepping the engine itself.
Outcome playLevel(Engine& engine, const Options& options);

// From the menu scene (build index 1, loaded unless it is up) into a level
// as a player gets there: claims the day's reward if it greets him, then
// taps Play, the mode (1 easy, 2 challenge, 3 zombie), the level's button
// and the gun shop's start, half a second apart. False when a button is missing, hidden
// or the level is still locked in this save; `failedAt` then names it.
bool startFromMenu(Engine& engine, int mode, int level, float frameTime = 1.0f / 60.0f,
                   std::string* failedAt = nullptr);

// Steps `engine` for `seconds` of real time at `frameTime`.
void stepFor(Engine& engine, float seconds, float frameTime = 1.0f / 60.0f);

// Taps the button of the object at `path` ("Root/Child", as
// Engine::findByName) as a finger would: press and release over it. False
// when it is missing, hidden or not interactable.
bool clickButton(Engine& engine, const char* path);

}  // namespace fo::bot
