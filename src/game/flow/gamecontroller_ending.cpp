// The end of a level: the slow-motion ending, the complete panel with the
// reward, and the fail panel.
#include "game/flow/ad_request.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/guns_selection_script.h"
#include "game/flow/level_reward.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/flow/presentation.h"
#include "game/flow/progress.h"
#include "platform/engine/engine.h"

namespace game {

void gamecontroller::EndingScene() {
  setGameTimeScale(engine(), kEndingTimeScale);
  // The delay counts game time, so at scale 0.1 the 1.5 s last about 15 real seconds. Both steps
  // share one due time because win stops the clock, and anything due later would not arrive.
  schedule("win", kEndingDelay);
  schedule("level_complete", kEndingDelay);
}

void gamecontroller::win() {
  showOnly(kCompletePanel);
  justonceads = true;
  setGameTimeScale(engine(), 0);
  // Lets onTick stop hiding the controls; isWinOnce still blocks a second ending.
  iswin = false;
}

void gamecontroller::level_complete() {
  if (kCompletePanel < main_menu.size()) setShown(main_menu[kCompletePanel], true);
  const int level = LevelSelectionShooting::levelNumber;
  const LevelReward r =
      levelReward(MainMenuShooting::totalEnemiesInLevel, headShotCounter, bodyShotCounter, level);
  showNumber(totalEnemyKilledText, r.kills);
  showNumber(headShotText, r.headShots);
  showNumber(bodyShotText, r.bodyShots);
  showNumber(levelBonusText, r.levelBonus);
  showNumber(totalRewardText, r.total);
  // Paid on every call: isWinOnce2 below guards the sound alone, so a single payment depends on
  // the ending being scheduled once.
  progress::addToBalance(GunsSelectionScript::kCurrentCash, r.total);
  progress::recordLevelComplete(MainMenuShooting::modeNum, level);
  if (!isWinOnce2) {
    isWinOnce2 = true;
    playSound(winAudio1);
  }
  requestAd(&_ads_manager::_show_admob_interstitial_Ad);
  requestAd(&_ads_manager::_test_banner_small);
  requestAd(&_ads_manager::test_MediumRectangle);
  setGameTimeScale(engine(), 0);
}

void gamecontroller::fail() {
  showOnly(kFailPanel);
  justonceads = true;
  iswin = false;
  setGameTimeScale(engine(), 0);
  // onTick can schedule fail again while isLevelFail is set, so the latch keeps the sound from
  // replaying.
  if (!isFailOnce2) {
    isFailOnce2 = true;
    playSound(loseAudio2);
  }
  requestAd(&_ads_manager::_show_admob_interstitial_Ad);
  requestAd(&_ads_manager::_test_banner_small);
  requestAd(&_ads_manager::test_MediumRectangle);
}

}  // namespace game
