/*
 * Chooses between the locked and unlocked face of each level button by comparing its index with
 * the record stored for the current mode, a short while after the screen is enabled.
 */
#include "game/menus/level_selection_shooting.h"

#include <algorithm>

#include "game/flow/presentation.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/store/current_store.h"

namespace game {

void LevelSelectionShooting::describe(fo::TypeBuilder<LevelSelectionShooting>& t) {
  t.name("LevelSelectionShooting")
      .field("lockedButtons", &LevelSelectionShooting::lockedButtons, fo::Required)
      .field("unLockedButtons", &LevelSelectionShooting::unLockedButtons, fo::Required)
      .op("RefreshLevelButtons", &LevelSelectionShooting::RefreshLevelButtons);
}

void LevelSelectionShooting::onEnable() { schedule("RefreshLevelButtons", kRefreshDelay); }

void LevelSelectionShooting::RefreshLevelButtons() {
  const int record = fo::store().getInt(fo::Store::key(MainMenuShooting::kLevels, MainMenuShooting::modeNum));
  // A face list shorter than the 41 levels (bad scene data) shows what it has.
  const int faces = static_cast<int>(std::min({lockedButtons.size(), unLockedButtons.size(), size_t{kButtons}}));
  for (int i = 0; i < faces; ++i) {
    // A record of 3 opens indices 0 to 3, which are levels 1 to 4. The test for 0 keeps level 1
    // open even if the record is negative.
    const bool open = i == 0 || i <= record;
    setShown(lockedButtons[i], !open);
    setShown(unLockedButtons[i], open);
  }
}

}  // namespace game
