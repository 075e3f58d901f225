#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace fo::input {

bool held(std::string_view button) {
  const InputSystem* s = InputSystem::current();
  return s && s->held(button);
}
bool wentDown(std::string_view button) {
  const InputSystem* s = InputSystem::current();
  return s && s->wentDown(button);
}
bool wentUp(std::string_view button) {
  const InputSystem* s = InputSystem::current();
  return s && s->wentUp(button);
}
float axis(std::string_view name) {
  const InputSystem* s = InputSystem::current();
  return s ? s->axis(name) : 0;
}
void setAxis(std::string_view name, float value) {
  if (InputSystem* s = InputSystem::current()) s->setAxis(name, value);
}
bool keyHeld(std::string_view key) {
  const InputSystem* s = InputSystem::current();
  return s && s->keyHeld(key);
}
bool keyWentDown(std::string_view key) {
  const InputSystem* s = InputSystem::current();
  return s && s->keyWentDown(key);
}
bool mouseHeld(int button) {
  const InputSystem* s = InputSystem::current();
  return s && s->mouseHeld(button);
}
Vec2 mousePosition() {
  const InputSystem* s = InputSystem::current();
  return s ? s->mousePosition() : Vec2{0, 0};
}

}  // namespace fo::input
