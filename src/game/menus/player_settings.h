#pragma once
// The player's own settings: how the mouse and the pad look, the field of
// view, the mix, the display and the player's key and pad bindings. Kept in
// the settings file beside the save (the "controls.", "view.", "audio.",
// "display." and "bindings." names), read at start and written on every
// change; what they change in the running game is applied in one place.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/settings_file.h"

namespace fo {
class Engine;
class InputSystem;
}  // namespace fo

namespace game {

struct PlayerSettings {
  float mouseSensitivity = 1;     // times the mouse look, 0.2..3
  bool invertY = false;           // mouse and pad: up looks down
  float fieldOfView = 75;         // degrees, 60..100; aiming and scope views scale with it
  float padLookSensitivity = 1;   // times the pad's turn rate, 0.2..3
  float padDeadZone = 0.15f;      // stick length read as centred, 0.05..0.5
  float musicVolume = 1;          // 0..1, under the music switch
  float soundVolume = 1;          // 0..1, under the sound switch
  bool fullscreen = false;
  int width = 1280, height = 720;  // window size, pixels, when not fullscreen
  bool vsync = true;
  int quality = 2;                // graphics quality, as fo::services::GraphicsQuality: 0 low .. 2 high
  bool rumble = true;             // the pad rumbles on firing and on being hit
  bool keyHintsSeen = false;      // the first level's key hints were put away
  // The player's rebinding: named button -> its controls ("key e, gamepad y").
  std::map<std::string, std::string> bindings;

  // The values a settings row names: "mouseSensitivity", "fieldOfView",
  // "padLookSensitivity", "padDeadZone", "musicVolume", "soundVolume" with
  // their ranges; "invertY", "fullscreen", "vsync", "rumble", "keyHintsSeen". Nothing for
  // another name.
  struct Number {
    float* value;
    float min, max;
  };
  std::optional<Number> number(std::string_view name);
  bool* flag(std::string_view name);
  // "resolution" and "quality" step through their choices; false for another name.
  bool cycle(std::string_view name);
  // What a row shows for its value: "1.5", "90°", "80 %", "1280 x 720", "High".
  std::string shown(std::string_view name);

  // Reads `s`; a value out of range is brought into it, a missing one keeps
  // its default.
  static PlayerSettings read(const fo::services::Settings& s);
  std::map<std::string, fo::services::SettingValue> values();

  // The settings of the running game.
  static PlayerSettings& current();

  // Puts every value but the bindings to work: mouse and pad look, the
  // field of view, the mix, the display. `input` may be null.
  void apply(fo::InputSystem* input) const;
  // The content's bindings file with the player's changes over it.
  void applyBindings(fo::Engine& engine, fo::InputSystem& input) const;
  // Writes every value to the running game's settings file; false (and a
  // logged warning) when it cannot, the change then lasting for this run.
  bool save();

  // Called by apply() with the display values (the app's window, when there is one).
  static inline void (*applyDisplay)(const PlayerSettings&) = nullptr;
};

}  // namespace game
