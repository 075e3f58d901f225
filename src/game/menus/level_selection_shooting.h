#pragma once
// The level selection screen: each time it is shown, the levels the current
// mode has opened show their unlocked face and the rest their locked face.
// Level 1 is always open; completing level n opens level n + 1. The
// unlocked faces pick their level through the main menu.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_info.h"

namespace game {

class LevelSelectionShooting : public fo::Component {
 public:
  static constexpr int kButtons = 41;           // levels 1 .. 41
  static constexpr float kRefreshDelay = 0.1f;  // game seconds after the screen shows

  std::vector<fo::ObjectRef> lockedButtons;    // entry i: locked face of level i + 1
  std::vector<fo::ObjectRef> unLockedButtons;  // entry i: unlocked face of level i + 1
  static inline int levelNumber = 0;           // the level being played, 1-based

  static void describe(fo::TypeBuilder<LevelSelectionShooting>& t);

  void onEnable() override;
  // Shows the faces for the record of MainMenuShooting.modeNum, read anew.
  void RefreshLevelButtons();
};

}  // namespace game
