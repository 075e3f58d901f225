/*
 * Turns queued device events into device state for the frame, then into named buttons and axes.
 * feed() only queues; onInput() ends last frame's edges, applies the queue in order and then works
 * out the buttons. Button results are stored once a frame, while an axis is summed from device
 * state at each read. Names map to ids that index states_ and axes_, and pressedBy_ leads from a
 * device control to the buttons it may change. Only a bound id may enter toUpdate_, since
 * updateButtons() follows its index into bindings_.buttons.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fo {

namespace {
InputSystem* g_current = nullptr;
// Incremented before use, so the first system gets 1 and 0 can stand for no system.
uint64_t g_serials = 0;
constexpr float kAxisPress = 0.5f;  // a gamepad axis past this counts as a pressed button
}  // namespace

// previous_ takes the old g_current before the body replaces it, which lets the destructor step
// back to it.
InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(g_current), serial_(++g_serials) {
  g_current = this;
  engine_.addSystem(this, kOrder);
}

InputSystem::~InputSystem() {
  engine_.removeSystem(this);
  // A system that is not the current one leaves g_current alone when it goes.
  if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::current() { return g_current; }

std::vector<LoadError> InputSystem::loadBindings(const std::string& file) {
  std::vector<LoadError> errors;
  setBindings(input::loadBindings(file, errors));
  return errors;
}

namespace {

// The key of pressedBy_ for a control: its device and name ("k space",
// "m 1", "p a", "a lefttrigger", "w").
void controlKey(std::string& out, input::Control::Device device, std::string_view name) {
  using D = input::Control::Device;
  // The device prefix keeps controls that share a name apart: key a is "k a" and pad button a is
  // "p a".
  out.clear();
  switch (device) {
    case D::Key: out = "k "; break;
    case D::Mouse: out = "m "; break;
    case D::MouseWheel: out = "w"; return;  // one wheel, either way
    case D::GamepadButton: out = "p "; break;
    case D::GamepadAxis: out = "a "; break;
  }
  out += name;
}

}  // namespace

void InputSystem::setBindings(input::Bindings b) {
  bindings_ = std::move(b);
  // Entries are reset in place, never removed, because ids already handed out index them. Only the
  // name pointer is kept, so a name the new bindings lack reads as unbound.
  for (ButtonState& s : states_) s = {.name = s.name};
  toUpdate_.clear();
  pressedBy_.clear();
  for (size_t i = 0; i < bindings_.buttons.size(); ++i) bind(bindings_.buttons[i].first, i);
  // The old pointers led into the axes just replaced, so an axis missing from the new bindings
  // must not keep one.
  for (AxisState& a : axes_) a.sources = nullptr;
  for (const auto& [name, sources] : bindings_.axes)
    if (AxisState& a = axes_[axisId(name)]; !a.sources) a.sources = &sources;  // the first of a name
}

InputSystem::ButtonId InputSystem::bind(const std::string& name, size_t binding) {
  const ButtonId id = buttonId(name);
  states_[id].bound = true;
  states_[id].binding = binding;
  std::string key;
  for (const input::Control& c : bindings_.buttons[binding].second) {
    controlKey(key, c.device, c.name);
    std::vector<ButtonId>& pressed = pressedBy_[key];
    // The key leaves out the direction, so a button bound to both wheelup and wheeldown meets "w"
    // twice.
    if (std::find(pressed.begin(), pressed.end(), id) == pressed.end()) pressed.push_back(id);
  }
  return id;
}

// Const, yet it may add: an unknown name gets the next id and an unbound state, so it can be
// resolved before any bindings name it. The name pointer aims at the map's own key, which stays
// put when the map rehashes. states_ may reallocate here, so hold no reference into it across this
// call.
InputSystem::ButtonId InputSystem::buttonId(std::string_view button) const {
  auto it = ids_.find(button);
  if (it != ids_.end()) return it->second;
  const auto id = static_cast<ButtonId>(states_.size());
  it = ids_.emplace(std::string(button), id).first;
  states_.push_back({.name = &it->first});
  return id;
}

void InputSystem::touch(input::Control::Device device, std::string_view name) {
  controlKey(touchKey_, device, name);
  auto it = pressedBy_.find(touchKey_);
  if (it == pressedBy_.end()) return;
  for (ButtonId id : it->second) queue(id);
}

void InputSystem::queue(ButtonId id) {
  ButtonState& s = states_[id];
  // Keeps an id in toUpdate_ once, however many events reach it in a frame.
  if (s.queued) return;
  s.queued = true;
  toUpdate_.push_back(id);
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
  // Copied before this frame's events, so controlWentDown() can tell an axis that just crossed the
  // threshold from one already past it.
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
  // A repeated down event for something already held inserts nothing, so it makes no second edge.
  if (held.insert(name).second) went.insert(name);
}

// The first switch queues the buttons a control may change, the second updates the device state.
// No button is worked out here, so updateButtons() sees the state left by the whole batch.
void InputSystem::apply(const InputEvent& e) {
  using D = input::Control::Device;
  if (auto device = input::deviceOf(e)) lastDevice_ = *device;
  switch (e.kind) {
    case InputEventKind::KeyDown:
    case InputEventKind::KeyUp: touch(D::Key, e.key); break;
    case InputEventKind::MouseDown:
    case InputEventKind::MouseUp: touch(D::Mouse, std::to_string(e.button)); break;
    case InputEventKind::MouseWheel: touch(D::MouseWheel, {}); break;
    case InputEventKind::GamepadButtonDown:
    case InputEventKind::GamepadButtonUp: touch(D::GamepadButton, e.key); break;
    case InputEventKind::GamepadAxis: touch(D::GamepadAxis, e.key); break;
    default: break;
  }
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
      if (!findBound(e.key)) {
        // The empty control list gives the name an entry for updateButtons() to index. It lasts
        // until setBindings() replaces the bindings.
        bindings_.buttons.emplace_back(e.key, std::vector<input::Control>{});
        bind(e.key, bindings_.buttons.size() - 1);
      }
      press(scriptedHeld_, scriptedDown_, e.key);
      queue(buttonId(e.key));
      break;
    case InputEventKind::NamedButtonUp:
      scriptedHeld_.erase(e.key);
      // An unbound state has binding 0, which is another button's entry or none at all, so it must
      // not be queued.
      if (findBound(e.key)) queue(buttonId(e.key));
      break;
    case InputEventKind::NamedAxis: setAxis(e.key, e.value); break;
    case InputEventKind::TouchDown:
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp:
    case InputEventKind::WindowResized: break;  // the UI reads these from frameEvents()
  }
}

// Buttons held through these controls need no touch(): a held button is still in toUpdate_ and is
// worked out again this frame. scriptedHeld_ is left as it is.
void InputSystem::releaseAll() {
  keysUp_.insert(keys_.begin(), keys_.end());
  keys_.clear();
  padUp_.insert(pad_.begin(), pad_.end());
  pad_.clear();
  padAxes_.clear();
  mouseUp_.insert(mouse_.begin(), mouse_.end());
  mouse_.clear();
}

// A button is held while a script or at least one of its controls holds it. Pressing a second
// control while the first is held gives no new down, because s.held is already true.
void InputSystem::updateButtons() {
  for (ButtonId id : toUpdate_) {
    ButtonState& s = states_[id];
    const auto& [name, controls] = bindings_.buttons[s.binding];
    bool held = scriptedHeld_.contains(name);
    bool pressed = scriptedDown_.contains(name);
    for (const input::Control& c : controls) {
      held = held || controlHeld(c);
      pressed = pressed || controlWentDown(c);
    }
    // A press and release between two frames still goes down and up once.
    s.down = pressed && !s.held;
    // For a tap within one frame s.held is false, pressed is true and held is false, so down and
    // up both come out true.
    s.up = (s.held || pressed) && !held;
    // Set last, since both edges above compare with last frame's value.
    s.held = held;
  }
  // What is held or just changed is looked at again next frame; the rest
  // waits for an event to reach it.
  std::erase_if(toUpdate_, [this](ButtonId id) {
    ButtonState& s = states_[id];
    // A wheel step needs this: it holds its button for one frame, and no event comes in the next
    // one to report the release.
    s.queued = s.held || s.down || s.up;
    return !s.queued;
  });
}

bool InputSystem::controlHeld(const input::Control& c) const {
  using D = input::Control::Device;
  switch (c.device) {
    case D::Key: return keys_.contains(c.name);
    // Mouse button names are a single digit, so '3' - '0' gives 3.
    case D::Mouse: return mouse_.contains(c.name[0] - '0');
    // scroll_ returns to 0 at the next input phase. With sign -1, a scroll of -2 gives 2 and
    // presses.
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
      // Only the crossing counts. With sign -1, going from -0.4 to -0.8 compares 0.4 with 0.8 and
      // is a press; from -0.6 to -0.8 is not. An axis not reported before counts as at rest.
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
    // Both controls held cancel out to 0.
    case K::Pair: v = (controlHeld(s.positive) ? 1.0f : 0.0f) - (controlHeld(s.negative) ? 1.0f : 0.0f); break;
    case K::MouseX: v = mouseDelta_.x * mouseSensitivity_; break;
    case K::MouseY: v = mouseDelta_.y * mouseSensitivity_; break;
    case K::MouseWheel: v = scroll_; break;
    case K::Gamepad: v = gamepadAxis(s.gamepadAxis); break;
  }
  // Compared after mouse sensitivity but before scale, and what passes is not stretched to fill
  // the range: with deadzone 0.15 and scale 2, a reading of 0.1 gives 0 and 0.5 gives 1.
  if (std::fabs(v) <= s.deadzone) return 0;
  return v * s.scale;
}

// ---------------------------------------------------------------- queries

void InputSystem::warnUnknown(std::string_view kind, std::string_view name) const {
  log::writeOnce(log::concat("input:", kind, ":", name), log::Level::Warning,
                 log::concat("no input ", kind, " named \"", name, "\" in the bindings"));
}

const InputSystem::ButtonState* InputSystem::findBound(std::string_view name) const {
  auto it = ids_.find(name);
  return it != ids_.end() && states_[it->second].bound ? &states_[it->second] : nullptr;
}

const InputSystem::ButtonState* InputSystem::findButton(std::string_view name) const {
  if (const ButtonState* s = findBound(name)) return s;
  warnUnknown("button", name);
  return nullptr;
}

// The id is not range-checked, so it must come from this system's buttonId().
const InputSystem::ButtonState* InputSystem::boundState(ButtonId id) const {
  const ButtonState& s = states_[id];
  if (s.bound) return &s;
  // The flag saves building the message strings again on later reads.
  if (!std::exchange(s.warned, true)) warnUnknown("button", *s.name);
  return nullptr;
}

bool InputSystem::held(ButtonId button) const {
  const ButtonState* s = boundState(button);
  return s && s->held;
}

bool InputSystem::wentDown(ButtonId button) const {
  const ButtonState* s = boundState(button);
  return s && s->down;
}

bool InputSystem::wentUp(ButtonId button) const {
  const ButtonState* s = boundState(button);
  return s && s->up;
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

float InputSystem::axis(std::string_view name) const { return axis(axisId(name)); }

InputSystem::AxisId InputSystem::axisId(std::string_view name) const {
  auto it = axisIds_.find(name);
  if (it != axisIds_.end()) return it->second;
  const auto id = static_cast<AxisId>(axes_.size());
  it = axisIds_.emplace(std::string(name), id).first;
  AxisState a{.name = &it->first};
  // A name first asked for after setBindings() has to find its sources here. The first entry of a
  // name wins, as it does there.
  for (const auto& [bound, sources] : bindings_.axes)
    if (bound == name) {
      a.sources = &sources;
      break;
    }
  axes_.push_back(a);
  return id;
}

float InputSystem::axis(AxisId name) const {
  const AxisState& a = axes_[name];
  float v = a.isSet ? a.set : 0;
  if (!a.sources) {
    // A name that setAxis() has written counts as known even without bindings.
    if (!a.isSet && !std::exchange(a.warned, true)) warnUnknown("axis", *a.name);
    return v;
  }
  // The sum is not clamped: a held positive key and a stick at 0.8 give 1.8, plus any set value.
  for (const input::AxisSource& s : *a.sources) v += axisSource(s);
  return v;
}

void InputSystem::setAxis(std::string_view name, float value) { setAxis(axisId(name), value); }

// Seen by the next read without waiting for an input phase. New bindings leave the value in place.
void InputSystem::setAxis(AxisId name, float value) {
  axes_[name].isSet = true;
  axes_[name].set = value;
}

bool InputSystem::keyHeld(std::string_view key) const { return keys_.contains(key); }
bool InputSystem::keyWentDown(std::string_view key) const { return keysDown_.contains(key); }
bool InputSystem::keyWentUp(std::string_view key) const { return keysUp_.contains(key); }
bool InputSystem::mouseHeld(int button) const { return mouse_.contains(button); }
bool InputSystem::gamepadHeld(std::string_view button) const { return pad_.contains(button); }

float InputSystem::gamepadAxis(std::string_view axis) const {
  auto it = padAxes_.find(axis);
  // An axis that has not reported, or was cleared by a disconnect or loss of focus, reads as at
  // rest.
  return it == padAxes_.end() ? 0 : it->second;
}

}  // namespace fo
