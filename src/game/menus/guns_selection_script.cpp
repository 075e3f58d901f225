#include "game/menus/guns_selection_script.h"

#include "game/flow/progress.h"
#include "platform/store/current_store.h"

namespace game {

GunsSelectionScript::Opening GunsSelectionScript::openShop(int gunCount) {
  fo::Store& s = fo::store();
  Opening o{};
  if (!s.hasKey(kSelectedGuns)) {
    s.setInt(kIsAutoFireSet, 0);
    s.setInt(kSelectedGuns, 0);
    gunsNumber = 0;
    o = {true, kFirstCash};
    s.setInt(kCurrentCash, kFirstCash);
    s.setInt(kCurrentGold, kFirstGold);
  } else {
    s.setInt(kCurrentGold, s.getInt(kCurrentGold));
    o = {false, s.getInt(kCurrentCash)};
    gunsNumber = s.getInt(kSelectedGuns);
  }
  isAutoFire = progress::readAutoFire();
  progress::initialiseUnlocks(kGunUnlocked, gunCount);
  return o;
}

}  // namespace game
