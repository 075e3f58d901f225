/*
 * Puts the shared settings back to their defaults, then brings the running game, the settings file
 * and the rows on screen into line with them.
 */
#include "game/menus/settings_screen.h"

#include "game/menus/key_binding_row.h"
#include "game/menus/player_settings.h"
#include "game/menus/setting_row.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"

namespace game {

void SettingsScreen::describe(fo::TypeBuilder<SettingsScreen>& t) {
  t.name("SettingsScreen").field("status", &SettingsScreen::status, fo::Required).op("ResetDefaults", &SettingsScreen::ResetDefaults);
}

void SettingsScreen::ResetDefaults() {
  PlayerSettings& p = PlayerSettings::current();
  // Assigns through the reference, so the shared object itself is reset. Its bindings become
  // empty, which makes applyBindings() below yield the content's own controls.
  p = PlayerSettings{};
  fo::InputSystem* input = fo::InputSystem::current();
  p.apply(input);
  if (input) p.applyBindings(engine(), *input);
  p.save();
  for (SettingRow* row : engine().findComponents<SettingRow>()) row->refresh();
  for (KeyBindingRow* row : engine().findComponents<KeyBindingRow>()) row->refresh();
  status->setText("Every setting is back to its default");
}

}  // namespace game
