/*
 * Adds one of the two amounts to its stored balance: with isCashRewarded set, cash 100 and gold 5
 * add 100 cash and no gold.
 */
#include "game/flow/rewarded_video.h"

#include "game/menus/guns_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "game/flow/progress.h"

namespace game {

void payRewardedVideo(int cash, int gold) {
  const MainMenuShooting* menu = MainMenuShooting::ins.get();
  if (!menu) return;
  if (menu->isCashRewarded) progress::addToBalance(GunsSelectionScript::kCurrentCash, cash);
  else progress::addToBalance(GunsSelectionScript::kCurrentGold, gold);
}

}  // namespace game
