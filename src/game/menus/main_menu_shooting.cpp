#include "game/menus/main_menu_shooting.h"

#include "platform/store/current_store.h"

namespace game {

bool MainMenuShooting::initialiseProgressKeys() {
  if (fo::store().hasKey(fo::Store::key(kLevels, 1))) return false;
  for (int m = 1; m <= kFirstRunModes; ++m) fo::store().setInt(fo::Store::key(kLevels, m), 0);
  return true;
}

}  // namespace game
