/*
 * Decides whether an object's UI shows; without an enabled TouchOnly or an input system, it does.
 */
#include "platform/ui/touch_only.h"

#include "platform/input/input_system.h"

namespace fo {

bool TouchOnly::shown(const Object& o) {
  const TouchOnly* t = o.getComponent<TouchOnly>();
  if (!t || !t->enabled()) return true;
  const InputSystem* input = InputSystem::current();
  return !input || input->lastDevice() == InputDevice::Touch;
}

}  // namespace fo
