/*
 * Edits a button's list of controls and converts controls to and from text, prompt labels and
 * device events. A change can run from a raw event through controlOf() to rebind(), which alters
 * the Bindings in place, and then controlsText() writes the list for parseControls() to read
 * later. The functions keep no state between calls; familyOf() decides which of a button's
 * controls is replaced or shown.
 */
#include "platform/input/rebinding.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace fo::input {

namespace {

constexpr float kStickPress = 0.75f;  // a stick or trigger this far is a deliberate press

// The sign counts, so leftx- and leftx+ are two different controls and can sit on two buttons.
bool same(const Control& a, const Control& b) { return a.device == b.device && a.name == b.name && a.sign == b.sign; }

std::string capitalised(std::string s) {
  bool start = true;
  for (char& c : s) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ';
  }
  return s;
}

// JSON string text for a control name (key names include \ and ").
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

Family familyOf(const Control& c) {
  using D = Control::Device;
  return c.device == D::GamepadButton || c.device == D::GamepadAxis ? Family::Pad : Family::KeyboardMouse;
}

std::string controlText(const Control& c) {
  using D = Control::Device;
  switch (c.device) {
    case D::Key: return "key " + c.name;
    case D::Mouse:
    // The wheel's sign is not written, since the name controlOf() gives it, wheelup or wheeldown,
    // already holds the direction.
    case D::MouseWheel: return "mouse " + c.name;
    case D::GamepadButton: return "gamepad " + c.name;
    case D::GamepadAxis:
      // Triggers press one way only; their bindings carry no sign.
      return "gamepad " + c.name + (c.name.ends_with("trigger") ? "" : c.sign < 0 ? "-" : "+");
  }
  return {};
}

std::string controlsText(const std::vector<Control>& controls) {
  std::string out;
  for (const Control& c : controls) out += (out.empty() ? "" : ", ") + controlText(c);
  return out;
}

// Wraps the parts in a one-button bindings file, so the file parser decides what counts as a
// control: "key e, gamepad y" becomes {"buttons": {"b": ["key e", "gamepad y"]}}. Blank parts are
// skipped, and one error rejects the whole text.
std::optional<std::vector<Control>> parseControls(std::string_view text) {
  std::string json = "{\"buttons\": {\"b\": [";
  size_t start = 0;
  bool first = true;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) {
      json += (first ? "" : ", ") + quoted(part);
      first = false;
    }
    start = end + 1;
  }
  json += "]}}";
  std::vector<LoadError> errors;
  Bindings b = parseBindings(json, "settings", errors);
  if (!errors.empty() || b.buttons.empty()) return std::nullopt;
  return b.buttons.front().second;
}

std::string glyph(const Control& c) {
  using D = Control::Device;
  static const std::pair<std::string_view, std::string_view> kPad[] = {
      {"leftshoulder", "LB"}, {"rightshoulder", "RB"}, {"lefttrigger", "LT"}, {"righttrigger", "RT"},
      {"leftstick", "L3"},    {"rightstick", "R3"},    {"dpup", "D-pad up"}, {"dpdown", "D-pad down"},
      {"dpleft", "D-pad left"}, {"dpright", "D-pad right"}, {"start", "Start"}, {"back", "Back"},
      {"guide", "Guide"}};
  switch (c.device) {
    case D::Key: return capitalised(c.name);
    case D::Mouse: {
      static const char* kMouse[] = {"Left mouse", "Middle mouse", "Right mouse", "Mouse 4", "Mouse 5"};
      // Names count from 1, so "3" gives index 2, Right mouse. A first character outside 1 to 5
      // falls back to plain "Mouse".
      const int i = c.name[0] - '1';
      return i >= 0 && i < 5 ? kMouse[i] : "Mouse";
    }
    case D::MouseWheel: return c.sign > 0 ? "Wheel up" : "Wheel down";
    case D::GamepadButton:
    case D::GamepadAxis:
      // One table serves buttons and axes; triggers are found here and so return before a sign is
      // added.
      for (const auto& [name, shown] : kPad)
        if (c.name == name) return std::string(shown);
      if (c.device == D::GamepadAxis) return capitalised(c.name) + (c.sign < 0 ? "-" : "+");
      return capitalised(c.name);  // a, b, x, y
  }
  return {};
}

std::string glyphOf(const Bindings& b, std::string_view button, Family family) {
  auto it = std::find_if(b.buttons.begin(), b.buttons.end(), [&](const auto& e) { return e.first == button; });
  if (it == b.buttons.end()) return {};
  for (const Control& c : it->second)
    if (familyOf(c) == family) return glyph(c);
  return {};
}

std::optional<Control> controlOf(const InputEvent& e) {
  using D = Control::Device;
  switch (e.kind) {
    case InputEventKind::KeyDown: return Control{D::Key, e.key, 1};
    case InputEventKind::MouseDown:
      // The range check keeps the name to a single digit that glyph() has a label for.
      if (e.button >= 1 && e.button <= 5) return Control{D::Mouse, std::string(1, static_cast<char>('0' + e.button)), 1};
      return std::nullopt;
    case InputEventKind::MouseWheel:
      if (e.dy == 0) return std::nullopt;
      return Control{D::MouseWheel, e.dy > 0 ? "wheelup" : "wheeldown", e.dy > 0 ? 1 : -1};
    case InputEventKind::GamepadButtonDown: return Control{D::GamepadButton, e.key, 1};
    case InputEventKind::GamepadAxis:
      // Slight stick movement is not a press: 0.5 is ignored, while -0.8 on leftx passes and
      // becomes sign -1.
      if (std::fabs(e.value) < kStickPress) return std::nullopt;
      return Control{D::GamepadAxis, e.key, e.value < 0 ? -1 : 1};
    default: return std::nullopt;
  }
}

std::vector<Control>* controlsOf(Bindings& b, std::string_view button) {
  auto it = std::find_if(b.buttons.begin(), b.buttons.end(), [&](const auto& e) { return e.first == button; });
  return it == b.buttons.end() ? nullptr : &it->second;
}

// Example: jump has key space and use has key e. Binding key e to jump gives jump key e and use
// key space, with clashedWith "use" and handedOver key space. An unknown button changes nothing
// and returns an empty result.
Rebound rebind(Bindings& b, std::string_view button, const Control& control) {
  std::vector<Control>* mine = controlsOf(b, button);
  if (!mine) return {};
  auto old = std::find_if(mine->begin(), mine->end(), [&](const Control& c) { return familyOf(c) == familyOf(control); });
  std::optional<Control> replaced;
  if (old != mine->end()) {
    if (same(*old, control)) return {};
    // Copied before the overwrite below, because a clashing button may take it.
    replaced = *old;
    *old = control;
  } else {
    mine->push_back(control);
  }
  Rebound out;
  for (auto& [name, controls] : b.buttons) {
    if (name == button) continue;
    auto clash = std::find_if(controls.begin(), controls.end(), [&](const Control& c) { return same(c, control); });
    if (clash == controls.end()) continue;
    if (out.clashedWith.empty()) out.clashedWith = name;
    // The replaced control goes only to a button that lacks it, so that list gains no duplicate;
    // otherwise the clashing entry is just removed.
    if (replaced && std::none_of(controls.begin(), controls.end(), [&](const Control& c) { return same(c, *replaced); })) {
      *clash = *replaced;
      out.handedOver = replaced;
    } else {
      controls.erase(clash);
    }
  }
  return out;
}

}  // namespace fo::input
