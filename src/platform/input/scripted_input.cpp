/*
 * Keeps two sorted lists of events, one by frame number and one by seconds, each with a cursor to
 * the next unplayed step. The engine calls onInput(), which feeds the due steps and moves the
 * cursors on; played steps stay in their lists, so finished() only compares cursors with sizes.
 * Steps can be added while the script runs, and the static makers build the events to add.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>

#include "platform/input/input_system.h"

namespace fo {

ScriptedInput::ScriptedInput(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {
  // The engine is given this object's address here and is used again in the destructor, so it must
  // outlive the script.
  engine_.addSystem(this, kOrder);
}

ScriptedInput::~ScriptedInput() { engine_.removeSystem(this); }

template <class When>
void ScriptedInput::insert(std::vector<Step<When>>& steps, size_t played, When when, InputEvent e) {
  // A step due before what already played would never play; it plays next.
  if (played > 0) when = std::max(when, steps[played - 1].when);
  // upper_bound lands after equal steps and, with the clamp above, never before the cursor. If the
  // last played step was due in frame 10, a new one for frame 4 becomes 10 and goes behind the
  // other 10s.
  auto at = std::upper_bound(steps.begin(), steps.end(), when,
                             [](When w, const Step<When>& s) { return w < s.when; });
  steps.insert(at, {when, std::move(e)});
}

ScriptedInput& ScriptedInput::atFrame(uint64_t frame, InputEvent e) {
  insert(byFrame_, nextFrame_, frame, std::move(e));
  return *this;
}

ScriptedInput& ScriptedInput::atTime(double seconds, InputEvent e) {
  insert(byTime_, nextTime_, seconds, std::move(e));
  return *this;
}

// Feeds everything due up to now, so steps whose exact frame or time was passed are caught up;
// frame steps go before timed ones.
void ScriptedInput::onInput() {
  const uint64_t frame = engine_.time().frameCount;
  // Frame times add up in floats; a hair's tolerance keeps 3 x (1/60) at 0.05.
  const double now = engine_.time().realTime + 1e-6;
  while (nextFrame_ < byFrame_.size() && byFrame_[nextFrame_].when <= frame) input_.feed(byFrame_[nextFrame_++].event);
  while (nextTime_ < byTime_.size() && byTime_[nextTime_].when <= now) input_.feed(byTime_[nextTime_++].event);
}

InputEvent ScriptedInput::keyDown(std::string key) { return {InputEventKind::KeyDown, std::move(key)}; }
InputEvent ScriptedInput::keyUp(std::string key) { return {InputEventKind::KeyUp, std::move(key)}; }
InputEvent ScriptedInput::buttonDown(std::string name) { return {InputEventKind::NamedButtonDown, std::move(name)}; }
InputEvent ScriptedInput::buttonUp(std::string name) { return {InputEventKind::NamedButtonUp, std::move(name)}; }

InputEvent ScriptedInput::axis(std::string name, float value) {
  InputEvent e{InputEventKind::NamedAxis, std::move(name)};
  e.value = value;
  return e;
}

namespace {
// Shared by touch and mouse events: touches pass button 0 and mouse events pass finger 0.
InputEvent pointer(InputEventKind kind, int64_t finger, int button, Vec2 at) {
  InputEvent e{kind, {}};
  e.finger = finger;
  e.button = button;
  e.x = at.x;
  e.y = at.y;
  return e;
}
}  // namespace

InputEvent ScriptedInput::touchDown(int64_t finger, Vec2 at) { return pointer(InputEventKind::TouchDown, finger, 0, at); }
InputEvent ScriptedInput::touchMove(int64_t finger, Vec2 at) { return pointer(InputEventKind::TouchMove, finger, 0, at); }
InputEvent ScriptedInput::touchUp(int64_t finger, Vec2 at) { return pointer(InputEventKind::TouchUp, finger, 0, at); }
InputEvent ScriptedInput::mouseDown(int button, Vec2 at) { return pointer(InputEventKind::MouseDown, 0, button, at); }
InputEvent ScriptedInput::mouseUp(int button, Vec2 at) { return pointer(InputEventKind::MouseUp, 0, button, at); }

InputEvent ScriptedInput::mouseMove(Vec2 at, Vec2 delta) {
  InputEvent e = pointer(InputEventKind::MouseMove, 0, 0, at);
  e.dx = delta.x;
  e.dy = delta.y;
  return e;
}

InputEvent ScriptedInput::padDown(std::string b) { return {InputEventKind::GamepadButtonDown, std::move(b)}; }
InputEvent ScriptedInput::padUp(std::string b) { return {InputEventKind::GamepadButtonUp, std::move(b)}; }

InputEvent ScriptedInput::padAxis(std::string axis, float value) {
  InputEvent e{InputEventKind::GamepadAxis, std::move(axis)};
  e.value = value;
  return e;
}

}  // namespace fo
