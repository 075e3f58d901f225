#pragma once
// The key hints a desktop or pad player gets in his first level: a small
// panel naming the keys (or pad buttons) of the device he uses, in the
// glyphs of that device, until he puts it away ("Got it"); then it is
// remembered in the settings and never shown again. Touch players never
// see it: their controls are on the screen.
#include <string>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {
class Text;
}

namespace game {

class KeyHints : public fo::Component {
 public:
  fo::ObjectRef panel;                 // required: shown while the hints are up
  std::vector<std::string> captions;   // "Move", "Fire", ...
  std::vector<std::string> buttons;    // the named button each caption is for
  std::vector<fo::Ref<fo::Text>> rows; // one text per caption

  static void describe(fo::TypeBuilder<KeyHints>& t);
  void onTick() override;
  void Dismiss();

 private:
  void fill();
  int shownFor_ = -1;  // the device the rows were written for; -1 none
};

}  // namespace game
