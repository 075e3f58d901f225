/*
 * Ties one row's controls to the setting it names, in both directions. Changed(), Toggle() and
 * Cycle() write to the shared PlayerSettings and then meet in changed(), which applies, saves and
 * redraws. A handler that does not fit the kind of setting named does nothing.
 */
#include "game/menus/setting_row.h"

#include <algorithm>

#include "game/menus/player_settings.h"
#include "platform/input/input_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

void SettingRow::describe(fo::TypeBuilder<SettingRow>& t) {
  t.name("SettingRow")
      .field("setting", &SettingRow::setting, fo::Required)
      .field("slider", &SettingRow::slider)
      .field("tick", &SettingRow::tick)
      .field("valueText", &SettingRow::valueText)
      .op("Changed", &SettingRow::Changed)
      .op("Toggle", &SettingRow::Toggle)
      .op("Cycle", &SettingRow::Cycle);
}

// The value is held to the setting's range: 3.4 for "mouseSensitivity" is stored as 3.
void SettingRow::Changed(float value) {
  const auto n = PlayerSettings::current().number(setting);
  if (!n) return;
  *n->value = std::clamp(value, n->min, n->max);
  changed();
}

void SettingRow::Toggle() {
  bool* f = PlayerSettings::current().flag(setting);
  if (!f) return;
  *f = !*f;
  changed();
}

void SettingRow::Cycle() {
  if (PlayerSettings::current().cycle(setting)) changed();
}

// Refreshing comes after the write, so the row shows the value as stored, after any clamping.
void SettingRow::changed() {
  PlayerSettings& p = PlayerSettings::current();
  p.apply(fo::InputSystem::current());
  p.save();
  refresh();
}

void SettingRow::refresh() {
  PlayerSettings& p = PlayerSettings::current();
  // The slider takes its ends from the same range Changed() clamps to, such as 60 and 100 for
  // "fieldOfView".
  if (const auto n = p.number(setting); n && slider) {
    slider->minValue = n->min;
    slider->maxValue = n->max;
    slider->value = *n->value;
  }
  if (bool* f = p.flag(setting); f && tick) tick->setActive(*f);
  if (valueText) valueText->setText(p.shown(setting));
}

}  // namespace game
