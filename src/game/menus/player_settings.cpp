/*
 * Turns a settings row's name into the field behind it and carries the values between the settings
 * file, the screen and the running game. number() and flag() hand out pointers to the fields, and
 * read(), values() and shown() go through them, so a number's range is stated once. A change lands
 * in the object that current() returns, then goes through apply() to the engine and through save()
 * to the file. Bindings take their own way through applyBindings().
 */
#include "game/menus/player_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/input/input_system.h"
#include "platform/input/pad_stick.h"
#include "platform/input/rebinding.h"

namespace game {

namespace {
constexpr std::string_view kBindings = "bindings.";
// A row's name and the settings file's name for it.
constexpr std::pair<std::string_view, const char*> kNumbers[] = {
    {"mouseSensitivity", "controls.mouseSensitivity"}, {"fieldOfView", "view.fieldOfView"},
    {"padLookSensitivity", "controls.padLookSensitivity"}, {"padDeadZone", "controls.padDeadZone"},
    {"musicVolume", "audio.musicVolume"}, {"soundVolume", "audio.soundVolume"}};
// Each row name in these two tables must also be known to number() or flag(), because read() and
// values() use the result unchecked.
constexpr std::pair<std::string_view, const char*> kFlags[] = {
    {"invertY", "controls.invertY"}, {"fullscreen", "display.fullscreen"}, {"vsync", "display.vsync"},
    {"rumble", "controls.rumble"}, {"keyHintsSeen", "hints.keysSeen"}};
}  // namespace

namespace {
struct Resolution {
  int width, height;
};
constexpr Resolution kResolutions[] = {{800, 600}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};
// Shown on the screen, and as the settings file spells them: in the order
// of fo::services::GraphicsQuality.
constexpr const char* kQualities[] = {"Low", "Medium", "High"};
constexpr const char* kQualityNames[] = {"low", "medium", "high"};

// Two significant digits without trailing zeros: 1.5 gives "1.5", 1 gives "1" and 0.25 gives
// "0.25".
std::string decimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2g", static_cast<double>(v));
  return buf;
}
}  // namespace

// The pointer leads into this object, so it must not outlive it. The range is only handed along;
// whoever writes through the pointer does the clamping.
std::optional<PlayerSettings::Number> PlayerSettings::number(std::string_view name) {
  if (name == "mouseSensitivity") return Number{&mouseSensitivity, 0.2f, 3};
  if (name == "fieldOfView") return Number{&fieldOfView, 60, 100};
  if (name == "padLookSensitivity") return Number{&padLookSensitivity, 0.2f, 3};
  if (name == "padDeadZone") return Number{&padDeadZone, 0.05f, 0.5f};
  if (name == "musicVolume") return Number{&musicVolume, 0, 1};
  if (name == "soundVolume") return Number{&soundVolume, 0, 1};
  return std::nullopt;
}

bool* PlayerSettings::flag(std::string_view name) {
  if (name == "invertY") return &invertY;
  if (name == "fullscreen") return &fullscreen;
  if (name == "vsync") return &vsync;
  if (name == "rumble") return &rumble;
  if (name == "keyHintsSeen") return &keyHintsSeen;
  return nullptr;
}

// Changes the fields only; the caller must still apply and save.
bool PlayerSettings::cycle(std::string_view name) {
  if (name == "quality") {
    // Wraps from high back to low: 2 + 1 = 3, and 3 % 3 = 0.
    quality = (quality + 1) % 3;
    return true;
  }
  if (name != "resolution") return false;
  const size_t n = std::size(kResolutions);
  size_t next = 0;  // a size not in the list goes to the first
  // For 1280 x 720 at index 1, next becomes 2, which is 1600 x 900; the last index, 4, wraps to 0.
  for (size_t i = 0; i < n; ++i)
    if (kResolutions[i].width == width && kResolutions[i].height == height) next = (i + 1) % n;
  width = kResolutions[next].width;
  height = kResolutions[next].height;
  return true;
}

std::string PlayerSettings::shown(std::string_view name) {
  // These two come first because neither flag() nor number() knows them. An unknown name falls
  // through to an empty string.
  if (name == "resolution") return std::to_string(width) + " x " + std::to_string(height);
  if (name == "quality") return kQualities[std::clamp(quality, 0, 2)];
  if (bool* f = flag(name)) return *f ? "On" : "Off";
  const auto n = number(name);
  if (!n) return {};
  if (name == "fieldOfView") return std::to_string(static_cast<int>(std::lround(*n->value))) + "\u00b0";
  // Stored as fractions and shown as whole percents: 0.15 reads "15 %".
  if (name.ends_with("Volume") || name == "padDeadZone")
    return std::to_string(static_cast<int>(std::lround(*n->value * 100))) + " %";
  return decimal(*n->value);
}

PlayerSettings PlayerSettings::read(const fo::services::Settings& s) {
  PlayerSettings p;
  // Each field still holds its default here and serves as the fallback. A stored field of view of
  // 120 comes out as 100.
  for (const auto& [row, key] : kNumbers) {
    const Number n = *p.number(row);
    *n.value = std::clamp(static_cast<float>(s.number(key, *n.value)), n.min, n.max);
  }
  for (const auto& [row, key] : kFlags) *p.flag(row) = s.flag(key, *p.flag(row));
  // Wider limits than the list in cycle(), so a size such as 1024 x 768 in the file is kept until
  // the player steps the resolution.
  p.width = std::clamp(static_cast<int>(s.number("display.width", p.width)), 320, 7680);
  p.height = std::clamp(static_cast<int>(s.number("display.height", p.height)), 240, 4320);
  p.quality = static_cast<int>(fo::services::graphicsQuality(s));
  // The prefix ends in a dot, so cutting off its length leaves the bare button name as the map's
  // key.
  for (const std::string& name : s.names(kBindings)) p.bindings[name.substr(kBindings.size())] = *s.text(name);
  return p;
}

// The keys must stay the same as in read(), or a saved value would not come back at the next
// start.
std::map<std::string, fo::services::SettingValue> PlayerSettings::values() {
  std::map<std::string, fo::services::SettingValue> v;
  for (const auto& [row, key] : kNumbers) v[key] = double{*number(row)->value};
  for (const auto& [row, key] : kFlags) v[key] = *flag(row);
  v["display.width"] = double(width);
  v["display.height"] = double(height);
  v["graphics.quality"] = std::string(kQualityNames[std::clamp(quality, 0, 2)]);
  for (const auto& [button, controls] : bindings) v[std::string(kBindings) + button] = controls;
  return v;
}

// Built with the defaults on the first call, not from the file. Every caller shares the one object
// through the reference.
PlayerSettings& PlayerSettings::current() {
  static PlayerSettings settings;
  return settings;
}

void PlayerSettings::apply(fo::InputSystem* input) const {
  fo::LookController::invertY = invertY;
  fo::LookController::padSensitivity = padLookSensitivity;
  fo::SightController::fieldOfView = fieldOfView;
  // Reads the whole shape and changes one part, so the stick's other values stay as they were.
  fo::input::StickShape stick = fo::input::stickShape();
  stick.deadzone = padDeadZone;
  fo::input::setStickShape(stick);
  fo::audio::setMix(musicVolume, soundVolume);
  if (applyDisplay) applyDisplay(*this);
  if (input) input->setMouseSensitivity(mouseSensitivity);
}

// Starts from the content's file on every call, so a button no longer in the player's map gets its
// shipped controls back.
void PlayerSettings::applyBindings(fo::Engine& engine, fo::InputSystem& input) const {
  const std::string file = engine.scenes().contentDir() + "/input/bindings.json";
  std::vector<fo::LoadError> errors;
  fo::input::Bindings b = fo::input::loadBindings(file, errors);
  for (const auto& [button, text] : bindings) {
    std::vector<fo::input::Control>* controls = fo::input::controlsOf(b, button);
    const auto parsed = fo::input::parseControls(text);
    // A bad entry costs only itself: that button keeps its shipped controls and the loop goes on.
    if (controls && parsed) *controls = *parsed;
    else fo::log::warn("settings: bindings.", button, ": no such button, or not controls such as \"key e\"");
  }
  input.setBindings(std::move(b));
}

bool PlayerSettings::save() {
  const std::string& file = fo::services::settingsFile();
  if (file.empty()) return true;  // no save folder: this run only
  std::string error;
  if (fo::services::writeSettingsFile(file, values(), {"bindings"}, error)) return true;
  fo::log::warn("settings: ", error);
  return false;
}

}  // namespace game
