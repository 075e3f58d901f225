#pragma once
// One row of the settings screen: a slider, a switch or a choice that
// stands for one of the player's settings (PlayerSettings names them). A
// change is put to work at once and written to the settings file; the row
// shows the value when it opens and after every change.
#include <string>

#include "platform/engine/type_info.h"

namespace fo {
class Slider;
class Text;
}  // namespace fo

namespace game {

class SettingRow : public fo::Component {
 public:
  std::string setting;           // "mouseSensitivity", "invertY", "resolution", ...
  fo::Ref<fo::Slider> slider;    // optional: a number setting's slider
  fo::ObjectRef tick;            // optional: a switch's tick, shown while on
  fo::Ref<fo::Text> valueText;   // optional: the value as words

  static void describe(fo::TypeBuilder<SettingRow>& t);
  void onEnable() override { refresh(); }

  void Changed(float value);  // the slider moved
  void Toggle();              // the switch was pressed
  void Cycle();               // the choice was pressed: the next one
  void refresh();             // shows the running game's value

 private:
  void changed();
};

}  // namespace game
