// The menu's dialogs that reach outside the scene: deals (rewarded videos),
// the quit dialog and its adverts, and the store listing.
#include "game/flow/ad_request.h"
#include "game/flow/presentation.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/app/open_url.h"
#include "platform/app/quit.h"

namespace game {

void MainMenuShooting::showDeal(fo::ObjectRef& open, fo::ObjectRef& other, bool isEnabled) {
  click();
  setShown(other, false);
  if (isEnabled) {
    setShown(open, true);
    setOverlay(true);
  } else {
    setOverlay(false);
    setShown(open, false);
  }
}

void MainMenuShooting::CashEnabled(bool isEnabled) { showDeal(cashDeal, goldDeal, isEnabled); }
void MainMenuShooting::GoldEnabled(bool isEnabled) { showDeal(goldDeal, cashDeal, isEnabled); }

void MainMenuShooting::QuitEnabled(bool isQuitEnabled) {
  click();
  if (isQuitEnabled) {
    setShown(quitPanel, true);
    requestAd(&_ads_manager::_show_admob_interstitial_Ad);
    requestAd(&_ads_manager::test_MediumRectangle);
  } else {
    setShown(quitPanel, false);
    requestAd(&_ads_manager::hideLargeBanner);
  }
}

void MainMenuShooting::QuitGame() {
  click();
  fo::services::requestQuit();
}

void MainMenuShooting::MoreGames(const std::string& url) { fo::services::openUrl(url); }

// Not wrapped like the other advert calls: without an ad manager the failure
// ends this button's step, and the engine logs it once.
void MainMenuShooting::RewardedVideo(bool isCash) {
  isCashRewarded = isCash;
  _ads_manager::Instance()._show_admob_RewardBasedVideo_Ad();
}

}  // namespace game
