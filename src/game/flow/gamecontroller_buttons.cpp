// The in-level buttons: pause, resume, restart, home, next level, rate,
// guns, settings and the three switches. A scene load is asked for after
// every other step but the closing advert request, which still runs in the
// old scene.
#include "game/flow/ad_request.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/guns_selection_script.h"
#include "game/flow/level_catalogue.h"
#include "game/menus/main_menu_shooting.h"
#include "game/flow/presentation.h"
#include "platform/app/open_url.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"

namespace game {

void gamecontroller::pause() {
  // Pause belongs to play: over an end panel, or the ending that leads to
  // one, its resume would set a finished level going again.
  if (levelIsOver()) return;
  playSound(buttonSound);
  showControls(false);
  setGameTimeScale(engine(), 0);
  if (kPausePanel < main_menu.size()) setShown(main_menu[kPausePanel], true);
  playSound(buttonSource);
  setVolume(musicSource, kPauseMusicVolume);
  requestAd(&_ads_manager::test_MediumRectangle);
  requestAd(&_ads_manager::_show_admob_interstitial_Ad);
  requestAd(&_ads_manager::_test_banner_small);
}

void gamecontroller::resume() {
  playSound(buttonSound);
  showControls(true);
  setGameTimeScale(engine(), 1);
  if (kPausePanel < main_menu.size()) setShown(main_menu[kPausePanel], false);
  playSound(buttonSource);
  setVolume(musicSource, kResumeMusicVolume);
  requestAd(&_ads_manager::hideLargeBanner);
}

void gamecontroller::restart() {
  isNext = false;
  playSound(buttonSound);
  showControls(true);
  setGameTimeScale(engine(), 1);
  setShown(loadingPanel, true);
  playSound(buttonSource);
  engine().scenes().loadScene(engine().scenes().currentIndex());
  requestAd(&_ads_manager::hideLargeBanner);
}

void gamecontroller::home() {
  setShown(gameplayold, true);
  playSound(buttonSound);
  setShown(gameplay, true);
  isNext = false;
  setShown(loadingPanel, true);
  playSound(buttonSource);
  engine().scenes().loadScene(levels::kBootScene);
  requestAd(&_ads_manager::_test_banner_small);
  requestAd(&_ads_manager::hideLargeBanner);
}

void gamecontroller::nextlevel() {
  playSound(buttonSource);
  playSound(buttonSound);
  showControls(true);
  isNext = true;
  const int scene = levels::advanceToNextLevel();
  loadScene(scene);
  requestAd(&_ads_manager::hideLargeBanner);
}

void gamecontroller::RateUs(std::string url) {
  fo::services::openUrl(url);
  nextlevel();
}

void gamecontroller::GunsPanelActive() {
  playSound(buttonSound);
  MainMenuShooting::isGuns = true;
  loadScene(levels::kMenuScene);
}

void gamecontroller::SettingPanel(bool isOn) { setShown(settings, isOn); }

void gamecontroller::EnableAndDisableMusic() {
  playSound(buttonSound);
  MainMenuShooting::isMusicOn = !MainMenuShooting::isMusicOn;
  applyMusicSwitch();
}

void gamecontroller::EnableAndDisableSound() {
  playSound(buttonSound);
  MainMenuShooting::isSoundOn = !MainMenuShooting::isSoundOn;
  applySoundSwitch();
}

void gamecontroller::IsAutoFireFunction() {
  playSound(buttonSound);
  GunsSelectionScript::isAutoFire = !GunsSelectionScript::isAutoFire;
  setAutoFireMarks(GunsSelectionScript::isAutoFire);
  fo::store().setInt(GunsSelectionScript::kIsAutoFireSet, GunsSelectionScript::isAutoFire ? 1 : 0);
}

}  // namespace game
