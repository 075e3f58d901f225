#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

namespace fo {

namespace {
InputSystem* g_current = nullptr;
constexpr float kAxisPress = 0.5f;  // a gamepad axis past this counts as a pressed button
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(g_current) {
  g_current = this;
  engine_.addSystem(this, kOrder);
}

InputSystem::~InputSystem() {
  engine_.removeSystem(this);
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::current() { return g_current; }

std::vector<LoadError> InputSystem::loadBindings(const std::string& file) {
  std::vector<LoadError> errors;
  setBindings(input::loadBindings(file, errors));
  return errors;
}

void InputSystem::setBindings(input::Bindings b) {
  bindings_ = std::move(b);
  buttons_.clear();
  bound_.clear();
  for (const auto& [name, controls] : bindings_.buttons) bound_.push_back(&buttons_[name]);
}

void InputSystem::feed(const InputEvent& e) { queue_.push_back(e); }

// ---------------------------------------------------------------- the frame

void InputSystem::onInput() {
  // Last frame's edges end; what is still held stays held.
  keysDown_.clear();
  keysUp_.clear();
  padDown_.clear();
  padUp_.clear();
  mouseDown_.clear();
  mouseUp_.clear();
  scriptedDown_.clear();
  padAxesBefore_ = padAxes_;
  mouseDelta_ = {0, 0};
  scroll_ = 0;

  // Swapped out first, so an event fed while applying waits for next frame.
  frame_.clear();
  std::swap(frame_, queue_);
  for (const InputEvent& e : frame_) apply(e);
  updateButtons();
}

void InputSystem::press(std::set<std::string, std::less<>>& held, std::set<std::string, std::less<>>& went,
                        const std::string& name) {
  if (held.insert(name).second) went.insert(name);
}

void InputSystem::apply(const InputEvent& e) {
  if (auto device = input::deviceOf(e)) lastDevice_ = *device;
  switch (e.kind) {
    case InputEventKind::KeyDown: press(keys_, keysDown_, e.key); break;
    case InputEventKind::KeyUp:
      if (keys_.erase(e.key)) keysUp_.insert(e.key);
      break;
    case InputEventKind::MouseMove:
      mousePosition_ = {e.x, e.y};
      mouseDelta_ += Vec2{e.dx, e.dy};
      break;
    case InputEventKind::MouseDown:
      mousePosition_ = {e.x, e.y};
      if (mouse_.insert(e.button).second) mouseDown_.insert(e.button);
      break;
    case InputEventKind::MouseUp:
      mousePosition_ = {e.x, e.y};
      if (mouse_.erase(e.button)) mouseUp_.insert(e.button);
      break;
    case InputEventKind::MouseWheel: scroll_ += e.dy; break;
    case InputEventKind::GamepadButtonDown: press(pad_, padDown_, e.key); break;
    case InputEventKind::GamepadButtonUp:
      if (pad_.erase(e.key)) padUp_.insert(e.key);
      break;
    case InputEventKind::GamepadAxis: padAxes_[e.key] = std::clamp(e.value, -1.0f, 1.0f); break;
    case InputEventKind::GamepadConnected: ++pads_; break;
    case InputEventKind::GamepadDisconnected:
      // Its buttons and sticks report nothing more: what it held is let go.
      pads_ = std::max(pads_ - 1, 0);
      padUp_.insert(pad_.begin(), pad_.end());
      pad_.clear();
      padAxes_.clear();
      break;
    case InputEventKind::FocusLost:
      // Keys released while another window has focus never reach us.
      focused_ = false;
      releaseAll();
      break;
    case InputEventKind::FocusGained: focused_ = true; break;
    case InputEventKind::AppPaused:
    case InputEventKind::AppResumed: break;  // the engine's, not the controls'
    case InputEventKind::Quit: quit_ = true; break;
    case InputEventKind::NamedButtonDown:
      // Scripts may press names no device binds (tests, the bot).
      if (!buttons_.contains(e.key)) {
        bindings_.buttons.emplace_back(e.key, std::vector<input::Control>{});
        bound_.push_back(&buttons_[e.key]);
      }
      press(scriptedHeld_, scriptedDown_, e.key);
      break;
    case InputEventKind::NamedButtonUp: scriptedHeld_.erase(e.key); break;
    case InputEventKind::NamedAxis: setAxis(e.key, e.value); break;
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::WindowResized: break;  // the UI reads these from frameEvents()
  }
}

void InputSystem::releaseAll() {
  keysUp_.insert(keys_.begin(), keys_.end());
  keys_.clear();
  padUp_.insert(pad_.begin(), pad_.end());
  pad_.clear();
  padAxes_.clear();
  mouseUp_.insert(mouse_.begin(), mouse_.end());
  mouse_.clear();
}

void InputSystem::updateButtons() {
  for (size_t i = 0; i < bindings_.buttons.size(); ++i) {
    const auto& [name, controls] = bindings_.buttons[i];
    ButtonState& s = *bound_[i];
    bool held = scriptedHeld_.contains(name);
    bool pressed = scriptedDown_.contains(name);
    for (const input::Control& c : controls) {
      held = held || controlHeld(c);
      pressed = pressed || controlWentDown(c);
    }
    // A press and release between two frames still goes down and up once.
    s.down = pressed && !s.held;
    s.up = (s.held || pressed) && !held;
    s.held = held;
  }
}

bool InputSystem::controlHeld(const input::Control& c) const {
  using D = input::Control::Device;
  switch (c.device) {
    case D::Key: return keys_.contains(c.name);
    case D::Mouse: return mouse_.contains(c.name[0] - '0');
    case D::MouseWheel: return scroll_ * static_cast<float>(c.sign) > 0;
    case D::GamepadButton: return pad_.contains(c.name);
    case D::GamepadAxis: return gamepadAxis(c.name) * static_cast<float>(c.sign) > kAxisPress;
  }
  return false;
}

bool InputSystem::controlWentDown(const input::Control& c) const {
  using D = input::Control::Device;
  switch (c.device) {
    case D::Key: return keysDown_.contains(c.name);
    case D::Mouse: return mouseDown_.contains(c.name[0] - '0');
    case D::MouseWheel: return controlHeld(c);
    case D::GamepadButton: return padDown_.contains(c.name);
    case D::GamepadAxis: {
      auto it = padAxesBefore_.find(c.name);
      const float before = it == padAxesBefore_.end() ? 0 : it->second;
      return controlHeld(c) && before * static_cast<float>(c.sign) <= kAxisPress;
    }
  }
  return false;
}

float InputSystem::axisSource(const input::AxisSource& s) const {
  using K = input::AxisSource::Kind;
  float v = 0;
  switch (s.kind) {
    case K::Pair: v = (controlHeld(s.positive) ? 1.0f : 0.0f) - (controlHeld(s.negative) ? 1.0f : 0.0f); break;
    case K::MouseX: v = mouseDelta_.x * mouseSensitivity_; break;
    case K::MouseY: v = mouseDelta_.y * mouseSensitivity_; break;
    case K::MouseWheel: v = scroll_; break;
    case K::Gamepad: v = gamepadAxis(s.gamepadAxis); break;
  }
  if (std::fabs(v) <= s.deadzone) return 0;
  return v * s.scale;
}

// ---------------------------------------------------------------- queries

void InputSystem::warnUnknown(std::string_view kind, std::string_view name) const {
  log::writeOnce(log::concat("input:", kind, ":", name), log::Level::Warning,
                 log::concat("no input ", kind, " named \"", name, "\" in the bindings"));
}

const InputSystem::ButtonState* InputSystem::findButton(std::string_view name) const {
  auto it = buttons_.find(name);
  if (it != buttons_.end()) return &it->second;
  warnUnknown("button", name);
  return nullptr;
}

bool InputSystem::held(std::string_view button) const {
  const ButtonState* s = findButton(button);
  return s && s->held;
}

bool InputSystem::wentDown(std::string_view button) const {
  const ButtonState* s = findButton(button);
  return s && s->down;
}

bool InputSystem::wentUp(std::string_view button) const {
  const ButtonState* s = findButton(button);
  return s && s->up;
}

float InputSystem::axis(std::string_view name) const {
  auto set = setAxes_.find(name);
  float v = set == setAxes_.end() ? 0 : set->second;
  auto bound = std::find_if(bindings_.axes.begin(), bindings_.axes.end(),
                            [&](const auto& a) { return a.first == name; });
  if (bound == bindings_.axes.end()) {
    if (set == setAxes_.end()) warnUnknown("axis", name);
    return v;
  }
  for (const input::AxisSource& s : bound->second) v += axisSource(s);
  return v;
}

void InputSystem::setAxis(std::string_view name, float value) {
  auto it = setAxes_.find(name);
  if (it == setAxes_.end()) setAxes_.emplace(std::string(name), value);
  else it->second = value;
}

bool InputSystem::keyHeld(std::string_view key) const { return keys_.contains(key); }
bool InputSystem::keyWentDown(std::string_view key) const { return keysDown_.contains(key); }
bool InputSystem::keyWentUp(std::string_view key) const { return keysUp_.contains(key); }
bool InputSystem::mouseHeld(int button) const { return mouse_.contains(button); }
bool InputSystem::gamepadHeld(std::string_view button) const { return pad_.contains(button); }

float InputSystem::gamepadAxis(std::string_view axis) const {
  auto it = padAxes_.find(axis);
  return it == padAxes_.end() ? 0 : it->second;
}

}  // namespace fo
