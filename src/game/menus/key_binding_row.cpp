/*
 * Lets the player move a named button to another key or pad control. A row hands itself to the
 * prompt through ask, onTick watches the input of later frames for a control of the row's family,
 * and bind changes the bindings, saves them and refreshes the rows. The held row_ is the waiting
 * state: ask sets it, and Cancel clears it after a binding, on a cancel key or when the prompt is
 * disabled.
 */
#include "game/menus/key_binding_row.h"

#include <algorithm>

#include "game/menus/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"

namespace game {

using fo::input::Control;

void KeyBindingRow::describe(fo::TypeBuilder<KeyBindingRow>& t) {
  t.name("KeyBindingRow")
      .field("button", &KeyBindingRow::button, fo::Required)
      .field("pad", &KeyBindingRow::pad)
      .field("label", &KeyBindingRow::label, fo::Required)
      .op("Rebind", &KeyBindingRow::Rebind);
}

void KeyBindingRow::Rebind() {
  if (RebindPrompt::ins) RebindPrompt::ins->ask(*this);
}

void KeyBindingRow::refresh() {
  const fo::InputSystem* input = fo::InputSystem::current();
  if (!input || !label) return;
  const std::string shown = fo::input::glyphOf(input->bindings(), button, family());
  label->setText(shown.empty() ? "none" : shown);
}

void RebindPrompt::describe(fo::TypeBuilder<RebindPrompt>& t) {
  t.name("RebindPrompt")
      .field("panel", &RebindPrompt::panel, fo::Required)
      .field("message", &RebindPrompt::message, fo::Required)
      .field("status", &RebindPrompt::status, fo::Required)
      .op("Cancel", &RebindPrompt::Cancel);
}

void RebindPrompt::onEnable() {
  ins = this;
  if (status) status->setText("");
}

void RebindPrompt::onDisable() {
  Cancel();
  // Another prompt may have taken ins since; only the current holder clears it.
  if (ins.get() == this) ins.reset();
}

void RebindPrompt::ask(KeyBindingRow& row) {
  row_ = &row;
  askedIn_ = engine().time().frameCount;
  message->setText((row.pad ? "Press a pad button for " : "Press a key for ") + row.button);
  status->setText("");
  panel->setActive(true);
}

void RebindPrompt::Cancel() {
  row_.reset();
  if (panel) panel->setActive(false);
}

void RebindPrompt::onTick() {
  const fo::InputSystem* input = fo::InputSystem::current();
  if (!row_ || !input || engine().time().frameCount == askedIn_) return;
  for (const fo::InputEvent& e : input->frameEvents()) {
    // The cancel controls are tested before the family, so Escape also ends the wait of a pad row,
    // and neither Escape nor Back can be bound here.
    const bool cancel = (e.kind == fo::InputEventKind::KeyDown && e.key == "escape") ||
                        (e.kind == fo::InputEventKind::GamepadButtonDown && e.key == "back");
    if (cancel) {
      status->setText("Nothing changed");
      return Cancel();
    }
    const auto control = fo::input::controlOf(e);
    if (control && fo::input::familyOf(*control) == row_->family()) return bind(*control);
  }
}

void RebindPrompt::bind(const Control& control) {
  fo::InputSystem* input = fo::InputSystem::current();
  KeyBindingRow& row = *row_;
  fo::input::Bindings b = input->bindings();
  const fo::input::Rebound r = fo::input::rebind(b, row.button, control);
  PlayerSettings& p = PlayerSettings::current();
  // A clash can change the other button as well, so both names are saved. This must come before b
  // is moved away below.
  for (const std::string& name : {row.button, r.clashedWith})
    if (const auto* controls = fo::input::controlsOf(b, name)) p.bindings[name] = fo::input::controlsText(*controls);
  input->setBindings(std::move(b));
  p.save();

  const std::string key = fo::input::glyph(control);
  if (r.clashedWith.empty()) status->setText(row.button + ": " + key);
  else if (r.handedOver) status->setText(key + " was on " + r.clashedWith + ", which now takes " + fo::input::glyph(*r.handedOver));
  else status->setText(key + " was on " + r.clashedWith + ", which has none now");
  Cancel();
  // Every row is redrawn, since the clash may have changed another row's control; refresh reads
  // the bindings installed above.
  for (KeyBindingRow* other : engine().findComponents<KeyBindingRow>()) other->refresh();
}

}  // namespace game
