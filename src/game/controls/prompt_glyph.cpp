/*
 * Rewrites the prompt on each tick from the last device used and the current bindings, so a change
 * of either shows without any notification.
 */
#include "game/controls/prompt_glyph.h"

#include "platform/input/input_system.h"
#include "platform/input/rebinding.h"
#include "platform/ui/text.h"

namespace game {

void PromptGlyph::describe(fo::TypeBuilder<PromptGlyph>& t) {
  t.name("PromptGlyph")
      .field("text", &PromptGlyph::text, fo::Required)
      .field("button", &PromptGlyph::button)
      .field("caption", &PromptGlyph::caption);
}

void PromptGlyph::onTick() {
  const fo::InputSystem* input = fo::InputSystem::current();
  if (!input || !text) return;
  const fo::InputDevice device = input->lastDevice();
  std::string glyph;
  if (device != fo::InputDevice::Touch)
    glyph = fo::input::glyphOf(input->bindings(), button,
                               device == fo::InputDevice::Pad ? fo::input::Family::Pad : fo::input::Family::KeyboardMouse);
  // An empty glyph, as on touch, leaves the caption alone, without empty brackets.
  text->setText(glyph.empty() ? caption : caption + "  [" + glyph + "]");
}

}  // namespace game
