#pragma once
// A marker the level's UI puts on its zoom slider buttons; it carries
// nothing and does nothing.
#include "platform/engine/type_info.h"

namespace game {

class SliderButton : public fo::Component {
 public:
  static void describe(fo::TypeBuilder<SliderButton>& t) { t.name("SliderButton"); }
};

}  // namespace game
