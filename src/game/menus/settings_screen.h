#pragma once
// The settings screen as a whole, on its panel: "reset to defaults" puts
// every setting and binding back as the game ships them, writes that, and
// shows it on every row.
#include "platform/engine/type_info.h"

namespace fo {
class Text;
}

namespace game {

class SettingsScreen : public fo::Component {
 public:
  fo::Ref<fo::Text> status;  // a line the screen says what it did on

  static void describe(fo::TypeBuilder<SettingsScreen>& t);
  void ResetDefaults();
};

}  // namespace game
