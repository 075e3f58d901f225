/*
 * Starts the main menu and keeps its shared displays: the balances, the music and sound ticks and
 * the canvas mode. onCreate publishes ins, prepares the progress keys on a first run and applies
 * the audio settings; onStart then picks the opening screen and fills in the balances. The audio
 * toggles flip a flag and reapply it, so the tick and the actual sound state change together. The
 * balances are read from the store each time, so a shop must write there before it asks for a
 * refresh.
 */
#include "game/menus/main_menu_shooting.h"

#include "game/flow/ad_request.h"
#include "game/flow/presentation.h"
#include "game/menus/guns_selection_script.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/store/current_store.h"
#include "platform/ui/canvas.h"

namespace game {

// isCashRewarded is the one field not marked as required; RewardedVideo sets it from its argument.
void MainMenuShooting::describe(fo::TypeBuilder<MainMenuShooting>& t) {
  t.name("MainMenuShooting")
      .field("mainMenu", &MainMenuShooting::mainMenu, fo::Required)
      .field("modePanel", &MainMenuShooting::modePanel, fo::Required)
      .field("cashDeal", &MainMenuShooting::cashDeal, fo::Required)
      .field("goldDeal", &MainMenuShooting::goldDeal, fo::Required)
      .field("levelSelection", &MainMenuShooting::levelSelection, fo::Required)
      .field("gunSelection", &MainMenuShooting::gunSelection, fo::Required)
      .field("guns", &MainMenuShooting::guns, fo::Required)
      .field("settingPanel", &MainMenuShooting::settingPanel, fo::Required)
      .field("quitPanel", &MainMenuShooting::quitPanel, fo::Required)
      .field("lockedSelectionPanel", &MainMenuShooting::lockedSelectionPanel, fo::Required)
      .field("dailyReward", &MainMenuShooting::dailyReward, fo::Required)
      .field("topBar", &MainMenuShooting::topBar, fo::Required)
      .field("loadingScreen", &MainMenuShooting::loadingScreen, fo::Required)
      .field("coinsText", &MainMenuShooting::coinsText, fo::Required)
      .field("goldText", &MainMenuShooting::goldText, fo::Required)
      .field("musicTick", &MainMenuShooting::musicTick, fo::Required)
      .field("soundTick", &MainMenuShooting::soundTick, fo::Required)
      .field("musicSource", &MainMenuShooting::musicSource, fo::Required)
      .field("buttonSound", &MainMenuShooting::buttonSound, fo::Required)
      .field("isCashRewarded", &MainMenuShooting::isCashRewarded)
      .op("Play", &MainMenuShooting::Play)
      .op("EasyMode", &MainMenuShooting::EasyMode)
      .op("ChallengeMode", &MainMenuShooting::ChallengeMode)
      .op("ZombieMode", &MainMenuShooting::ZombieMode)
      .op("backFromModeSeelction", &MainMenuShooting::backFromModeSeelction)
      .op("BackButtonLevelSelectio", &MainMenuShooting::BackButtonLevelSelectio)
      .op("EnterLevelSelection", &MainMenuShooting::EnterLevelSelection)
      .op("SetTotalNumberOfLevelNumber", &MainMenuShooting::SetTotalNumberOfLevelNumber)
      .op("LockedLevelSelectionPanel", &MainMenuShooting::LockedLevelSelectionPanel)
      .op("HideLockedLevelSelectionPanel", &MainMenuShooting::HideLockedLevelSelectionPanel)
      .op("backFromGuns", &MainMenuShooting::backFromGuns)
      .op("EnableGuns", &MainMenuShooting::EnableGuns)
      .op("HideGuns", &MainMenuShooting::HideGuns)
      .op("CashEnabled", &MainMenuShooting::CashEnabled)
      .op("GoldEnabled", &MainMenuShooting::GoldEnabled)
      .op("SettingEnabled", &MainMenuShooting::SettingEnabled)
      .op("EnableDailyReward", &MainMenuShooting::EnableDailyReward)
      .op("QuitEnabled", &MainMenuShooting::QuitEnabled)
      .op("QuitGame", &MainMenuShooting::QuitGame)
      .op("MoreGames", &MainMenuShooting::MoreGames)
      .op("RewardedVideo", &MainMenuShooting::RewardedVideo)
      .op("EnableAndDisableMusic", &MainMenuShooting::EnableAndDisableMusic)
      .op("EnableAndDisableSound", &MainMenuShooting::EnableAndDisableSound)
      .op("UpdateCoins", &MainMenuShooting::UpdateCoins)
      .op("UpdateGold", &MainMenuShooting::UpdateGold);
}

bool MainMenuShooting::initialiseProgressKeys() {
  // The key of mode 1 stands for the whole set: if it exists, no record is touched, so earlier
  // progress is kept.
  if (fo::store().hasKey(fo::Store::key(kLevels, 1))) return false;
  for (int m = 1; m <= kFirstRunModes; ++m) fo::store().setInt(fo::Store::key(kLevels, m), 0);
  return true;
}

void MainMenuShooting::onCreate() {
  // The in-level guns button opens the menu from an end panel, where time
  // stands still; the level selection's refresh and every other timer of the
  // menu run on game time, so the menu starts it again, as the boot scene does.
  setGameTimeScale(engine(), 1);
  ins = this;
  // The call both prepares the records and reports a first run, so the daily reward is opened here
  // on that run alone.
  if (initialiseProgressKeys()) setShown(dailyReward, true);
  // Camera space is the normal mode; showDeal changes to the overlay while a deal is open.
  setOverlay(false);
  applyMusic();
  applySound();
  requestAd(&_ads_manager::_test_banner_small);
}

void MainMenuShooting::onStart() {
  // With isGuns set, the menu opens at the gun selection; the preview models and the panel are
  // separate objects and both need showing.
  if (isGuns) {
    setShown(mainMenu, false);
    setShown(gunSelection, true);
    setShown(guns, true);
  } else {
    setShown(mainMenu, true);
    setShown(guns, false);
  }
  UpdateCoins();
  // Nothing else refreshes the gold display, and without this it would
  // show the scene's placeholder until a button bound to it is used.
  UpdateGold();
}

void MainMenuShooting::click() { playSound(buttonSound); }

void MainMenuShooting::setOverlay(bool overlay) {
  // The canvas is looked up on the menu's own object; without one the mode change is skipped.
  if (fo::Canvas* canvas = object().getComponent<fo::Canvas>())
    canvas->renderMode = overlay ? fo::Canvas::RenderMode::ScreenOverlay : fo::Canvas::RenderMode::CameraSpace;
}

void MainMenuShooting::applyMusic() {
  setShown(musicTick, isMusicOn);
  // Pausing instead of stopping lets the track go on from where it was.
  if (fo::AudioSource* music = musicSource.get()) isMusicOn ? music->unPause() : music->pause();
}

void MainMenuShooting::applySound() {
  setShown(soundTick, isSoundOn);
  // The listener volume scales all sound, so music and button clicks fall silent too, whatever
  // musicTick shows.
  fo::audio::setListenerVolume(isSoundOn ? 1.0f : 0.0f);
}

void MainMenuShooting::EnableAndDisableMusic() {
  isMusicOn = !isMusicOn;
  applyMusic();
  click();
}

void MainMenuShooting::EnableAndDisableSound() {
  isSoundOn = !isSoundOn;
  applySound();
  // The click comes after the new volume is set: switching sound on can be heard, switching it off
  // is silent.
  click();
}

void MainMenuShooting::UpdateCoins() { showNumber(coinsText, fo::store().getInt(GunsSelectionScript::kCurrentCash)); }

void MainMenuShooting::UpdateGold() { showNumber(goldText, fo::store().getInt(GunsSelectionScript::kCurrentGold)); }

}  // namespace game
