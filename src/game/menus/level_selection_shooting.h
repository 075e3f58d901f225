#pragma once
// The level selection screen's class-wide level number. The screen itself
// is built with the menu scene.
#include "platform/engine/component.h"

namespace game {

class LevelSelectionShooting : public fo::Component {
 public:
  static inline int levelNumber = 0;  // the level being played, 1-based
};

}  // namespace game
