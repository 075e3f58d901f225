#pragma once
// Marks a part of the UI (the on-screen controls) that is there for touch
// alone: while the player last used the mouse, the keyboard or a pad, it is
// neither drawn nor touchable, though its objects stay active for the game;
// the first touch brings it back and already reaches it.
#include "platform/engine/type_info.h"

namespace fo {

class TouchOnly final : public Component {
 public:
  static void describe(TypeBuilder<TouchOnly>& t) { t.name("TouchOnly"); }
  // Whether the object it is on takes part in the UI now.
  static bool shown(const Object& o);
};

}  // namespace fo
