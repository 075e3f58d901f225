/*
 * Each tick works out from the last device used, the state of the level and the saved flag whether
 * the hint panel should be up, and switches it only when that differs from what is shown. The rows
 * are written again only when the device is not the one they were last written for. Dismissing
 * saves the flag, which keeps the panel down on later ticks.
 */
#include "game/controls/key_hints.h"

#include "game/flow/gamecontroller.h"
#include "game/menus/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/rebinding.h"
#include "platform/ui/text.h"

namespace game {

void KeyHints::describe(fo::TypeBuilder<KeyHints>& t) {
  t.name("KeyHints")
      .field("panel", &KeyHints::panel, fo::Required)
      .field("captions", &KeyHints::captions)
      .field("buttons", &KeyHints::buttons)
      .field("rows", &KeyHints::rows)
      .op("Dismiss", &KeyHints::Dismiss);
}

void KeyHints::onTick() {
  const fo::InputSystem* input = fo::InputSystem::current();
  const gamecontroller* level = gamecontroller::instance.get();
  const bool playing = level && engine().timeScale() > 0 && !level->iswin && !level->isLevelFail;
  const bool wanted = input && input->lastDevice() != fo::InputDevice::Touch && playing &&
                      !PlayerSettings::current().keyHintsSeen;
  if (panel->activeSelf() != wanted) panel->setActive(wanted);
  // fill() records the device in shownFor_, so going from keyboard to pad rewrites the rows once,
  // not every tick.
  if (wanted && shownFor_ != static_cast<int>(input->lastDevice())) fill();
}

void KeyHints::fill() {
  // Needs a current input system: onTick() calls this only when `wanted` holds, which includes
  // that check.
  fo::InputSystem& input = *fo::InputSystem::current();
  const bool pad = input.lastDevice() == fo::InputDevice::Pad;
  const auto family = pad ? fo::input::Family::Pad : fo::input::Family::KeyboardMouse;
  auto glyphOf = [&](const std::string& button) {
    const std::string g = fo::input::glyphOf(input.bindings(), button, family);
    return g.empty() ? std::string("none") : g;
  };
  for (size_t i = 0; i < rows.size() && i < captions.size() && i < buttons.size(); ++i) {
    if (!rows[i]) continue;
    std::string shown;
    // The "Forward" row stands for all walking, so on a keyboard it lists four glyphs.
    if (buttons[i] != "Forward") shown = glyphOf(buttons[i]);
    else if (pad) shown = "Left stick";  // a pad walks with its stick
    else shown = glyphOf("Forward") + " " + glyphOf("Left") + " " + glyphOf("Back") + " " + glyphOf("Right");
    rows[i]->setText(captions[i] + ": " + shown);
  }
  shownFor_ = static_cast<int>(input.lastDevice());
}

void KeyHints::Dismiss() {
  PlayerSettings& p = PlayerSettings::current();
  p.keyHintsSeen = true;
  p.save();
  panel->setActive(false);
}

}  // namespace game
