/*
 * Chooses one of three captions on each late tick, by the device the input system reports as last
 * used.
 */
#include "platform/ui/device_text.h"

#include "platform/input/input_system.h"
#include "platform/ui/text.h"

namespace fo {

void DeviceText::describe(TypeBuilder<DeviceText>& t) {
  t.name("DeviceText")
      .field("keyboard", &DeviceText::keyboard)
      .field("pad", &DeviceText::pad)
      .field("touch", &DeviceText::touch)
      .needs(need<Text>("the caption it writes"));
}

// Both lookups are made afresh on each call, and the tick does nothing if either comes back null.
void DeviceText::onLateTick() {
  Text* text = object().getComponent<Text>();
  const InputSystem* input = InputSystem::current();
  if (!text || !input) return;
  switch (input->lastDevice()) {
    case InputDevice::KeyboardMouse: text->text = keyboard; break;
    case InputDevice::Pad: text->text = pad; break;
    case InputDevice::Touch: text->text = touch; break;
  }
}

}  // namespace fo
