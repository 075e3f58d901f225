#pragma once
// A prompt that names the control of the device in use: "USE  [F]" at the
// keyboard, "USE  [Y]" on a pad, "USE" under a finger (the prompt is then
// the button itself). Follows the player's own bindings.
#include <string>

#include "platform/engine/type_info.h"

namespace fo {
class Text;
}

namespace game {

class PromptGlyph : public fo::Component {
 public:
  fo::Ref<fo::Text> text;   // required: the prompt's text
  std::string button;       // the named button it asks for ("Use")
  std::string caption;      // what it says before the glyph ("USE")

  static void describe(fo::TypeBuilder<PromptGlyph>& t);
  void onEnable() override { onTick(); }
  void onTick() override;
};

}  // namespace game
