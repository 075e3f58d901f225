#pragma once
// The level intro's goal line: what the player must do in this level, in
// words ("Eliminate 6 enemies"), from the count the menu handed the level.
#include "platform/engine/type_info.h"

namespace fo {
class Text;
}

namespace game {

class LevelGoal : public fo::Component {
 public:
  fo::Ref<fo::Text> text;  // required: the line it writes

  static void describe(fo::TypeBuilder<LevelGoal>& t);
  void onStart() override;
};

}  // namespace game
