/*
 * Forwards the game's input calls to whichever InputSystem is current and gives a neutral answer
 * when there is none. Free functions pass the name along on every call. Button and Axis instead go
 * through Named::resolve(), which keeps the id found for the current system and looks it up again
 * when that system changes.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace fo::input {

namespace {
// What `ask` returns from the current InputSystem, or `none` without one.
template <class R, class Ask>
R fromCurrent(R none, Ask ask) {
  const InputSystem* s = InputSystem::current();
  return s ? ask(*s) : none;
}
}  // namespace

bool held(std::string_view b) { return fromCurrent(false, [&](const InputSystem& s) { return s.held(b); }); }
bool wentDown(std::string_view b) { return fromCurrent(false, [&](const InputSystem& s) { return s.wentDown(b); }); }
bool wentUp(std::string_view b) { return fromCurrent(false, [&](const InputSystem& s) { return s.wentUp(b); }); }
float axis(std::string_view n) { return fromCurrent(0.0f, [&](const InputSystem& s) { return s.axis(n); }); }
bool keyHeld(std::string_view k) { return fromCurrent(false, [&](const InputSystem& s) { return s.keyHeld(k); }); }
bool keyWentDown(std::string_view k) {
  return fromCurrent(false, [&](const InputSystem& s) { return s.keyWentDown(k); });
}
bool mouseHeld(int b) { return fromCurrent(false, [&](const InputSystem& s) { return s.mouseHeld(b); }); }
Vec2 mousePosition() {
  return fromCurrent(Vec2{0, 0}, [](const InputSystem& s) { return s.mousePosition(); });
}

void setAxis(std::string_view name, float value) {
  // Writes straight to the system, so the next axis read sees it, while pressButton() below goes
  // through the event queue.
  if (InputSystem* s = InputSystem::current()) s->setAxis(name, value);
}

void pressButton(std::string_view button, bool down) {
  InputSystem* s = InputSystem::current();
  if (!s) return;
  InputEvent e;
  e.kind = down ? InputEventKind::NamedButtonDown : InputEventKind::NamedButtonUp;
  // The event waits in the queue after this call returns, so it needs its own copy of the name.
  e.key = std::string(button);
  s->feed(e);
}

const InputSystem* Named::resolve(bool axis) const {
  const InputSystem* s = InputSystem::current();
  if (!s) return nullptr;
  // Serials start at 1 and serial_ at 0, so the first call looks the name up. An id from another
  // system could index the wrong entry, so any change of serial repeats the lookup.
  if (s->serial() != serial_) {
    id_ = axis ? s->axisId(name_) : s->buttonId(name_);
    serial_ = s->serial();
  }
  return s;
}

float Axis::value() const {
  const InputSystem* s = resolve(true);
  return s ? s->axis(id_) : 0;
}

bool Button::held() const {
  const InputSystem* s = resolve(false);
  return s && s->held(id_);
}

bool Button::wentDown() const {
  const InputSystem* s = resolve(false);
  return s && s->wentDown(id_);
}

bool Button::wentUp() const {
  const InputSystem* s = resolve(false);
  return s && s->wentUp(id_);
}

}  // namespace fo::input
