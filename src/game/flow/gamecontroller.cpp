/*
 * Sets a level up and turns its outcome into timed steps. Creation clears the counters and applies
 * the saved switches, and the first frame then takes the enemy count from the menu. After that the
 * tick polls two flags, iswin and isLevelFail, and schedules the ending or the fail panel by name.
 * The counters total_ and currentEnemyInLevel are static, so they are shared with other classes
 * and outlive a scene load. The remaining helpers keep panels, controls and switch marks in step
 * with that state.
 */
#include "game/flow/gamecontroller.h"

#include "game/flow/ad_request.h"
#include "game/flow/level_catalogue.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/flow/presentation.h"
#include "game/flow/progress.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace game {

void gamecontroller::describe(fo::TypeBuilder<gamecontroller>& t) {
  using fo::Required;
  using T = gamecontroller;
  // The names passed to schedule in this class are registered below as ops, so keep the two
  // spellings the same when renaming one.
  t.name("gamecontroller")
      .field("iswin", &T::iswin)
      .field("isLevelFail", &T::isLevelFail)
      .field("main_menu", &T::main_menu, Required)
      .field("player", &T::player)
      .field("playerPosition", &T::playerPosition)
      .field("totalcount", &T::totalcount, Required)
      .field("score", &T::score, Required)
      .field("countenemies", &T::countenemies, Required)
      .field("bonus", &T::bonus, Required)
      .field("gameplay", &T::gameplay)
      .field("loadingPanel", &T::loadingPanel, Required)
      .field("tutEnemies", &T::tutEnemies)
      .field("gameplayold", &T::gameplayold, Required)
      .field("justonceads", &T::justonceads)
      .field("environments", &T::environments, Required)
      .field("tutorials", &T::tutorials)
      .field("eneniescounter", &T::eneniescounter)
      .field("isStartNow", &T::isStartNow)
      .field("buttonSource", &T::buttonSource, Required)
      .field("settings", &T::settings, Required)
      .field("musicTick", &T::musicTick, Required)
      .field("autoFireTick", &T::autoFireTick, Required)
      .field("autoFireTickGamePlay", &T::autoFireTickGamePlay, Required)
      .field("soundTick", &T::soundTick, Required)
      .field("musicSource", &T::musicSource, Required)
      .field("stars", &T::stars)
      .field("totalEnemyKilledText", &T::totalEnemyKilledText, Required)
      .field("headShotText", &T::headShotText, Required)
      .field("bodyShotText", &T::bodyShotText, Required)
      .field("levelBonusText", &T::levelBonusText, Required)
      .field("totalRewardText", &T::totalRewardText, Required)
      .field("buttonSound", &T::buttonSound, Required)
      .field("pickUpText", &T::pickUpText, Required)
      .field("pickUpImageArray", &T::pickUpImageArray)
      .field("pickUpReplaedImage", &T::pickUpReplaedImage, Required)
      .field("animPickUp", &T::animPickUp, Required)
      .field("winAudio", &T::winAudio, Required)
      .field("winAudio1", &T::winAudio1, Required)
      .field("loseAudio1", &T::loseAudio1, Required)
      .field("loseAudio2", &T::loseAudio2, Required)
      .field("killed_", &T::killed_)
      .field("walkingGUI", &T::walkingGUI, Required)
      .field("enableCompleteEffect", &T::enableCompleteEffect)
      .field("animForLevelNumber", &T::animForLevelNumber, Required)
      .field("disableForSniperLevels", &T::disableForSniperLevels, Required)
      .field("bulletInstantiatePoint", &T::bulletInstantiatePoint)
      .op("CheckIfLevelIsCompleted", &T::CheckIfLevelIsCompleted)
      .op("UpdateTotalEnemies", &T::UpdateTotalEnemies)
      .op("CheckAfterSomeTime", &T::CheckAfterSomeTime)
      .op("OnAfterSomeTime", &T::OnAfterSomeTime)
      .op("EndingScene", &T::EndingScene)
      .op("win", &T::win)
      .op("level_complete", &T::level_complete)
      .op("fail", &T::fail)
      .op("pause", &T::pause)
      .op("resume", &T::resume)
      .op("restart", &T::restart)
      .op("home", &T::home)
      .op("nextlevel", &T::nextlevel)
      .op("RateUs", &T::RateUs)
      .op("GunsPanelActive", &T::GunsPanelActive)
      .op("SettingPanel", &T::SettingPanel)
      .op("EnableAndDisableMusic", &T::EnableAndDisableMusic)
      .op("EnableAndDisableSound", &T::EnableAndDisableSound)
      .op("IsAutoFireFunction", &T::IsAutoFireFunction)
      .op("StrtaingFunctionOnGame", &T::StrtaingFunctionOnGame);
}

// ---------------------------------------------------------------- creation, first frame, tick

void gamecontroller::onCreate() {
  // These two are static and would otherwise still hold the previous level's values here.
  total_ = 0;
  currentEnemyInLevel = 0;
  killed_ = 0;
  setAutoFireMarks(progress::readAutoFire());
  // After next level the enemies may attack at once; otherwise they wait for
  // StrtaingFunctionOnGame. The gameplay group is hidden in the first case only until onStart
  // shows both groups.
  isStartNow = isNext;
  setShown(gameplay, !isNext);
  for (const fo::ObjectRef& e : environments) setShown(e, true);
  applyMusicSwitch();
  applySoundSwitch();
  schedule("OnAfterSomeTime", kLevelIntroDelay);
  // The label is found by position in the hierarchy, so reordering the children breaks the lookup.
  // A missing link just leaves the number unwritten.
  if (fo::Animator* a = animForLevelNumber.get())
    if (fo::Object* holder = a->object().child(0))
      if (fo::Object* label = holder->child(2))
        if (fo::Text* text = label->getComponent<fo::Text>())
          text->setText(std::to_string(LevelSelectionShooting::levelNumber));
  requestAd(&_ads_manager::_test_banner_small);
}

void gamecontroller::onStart() {
  setShown(gameplayold, true);
  setShown(gameplay, true);
  instance = this;
  iswin = false;
  isLevelFail = false;
  justonceads = false;
  // The end panels stop time and nextlevel loads the following scene without starting it again, so
  // the new level does it here.
  setGameTimeScale(engine(), 1);
  // The music source starts itself when it is enabled, after this
  // controller was created: the switch is applied again over it.
  applyMusicSwitch();
  // Overwrites whatever the counters held since onCreate: with 6 enemies chosen, both become 6.
  // Before this line total_ can be 0, which CheckIfLevelIsCompleted takes for a win.
  total_ = currentEnemyInLevel = MainMenuShooting::totalEnemiesInLevel;
  showNumber(totalcount, currentEnemyInLevel);
  // Hiding twice does no harm, so the check simply repeats; a control shown again in between goes
  // away at the next one, the last coming at 2 s.
  for (float delay : kSniperChecks) schedule("CheckAfterSomeTime", delay);
}

void gamecontroller::onTick() {
  if (iswin) {
    showControls(false);
    // iswin stays set until win clears it, so this latch makes the ending start once. It is not
    // cleared afterwards, and levelIsOver relies on that.
    if (!isWinOnce) {
      isWinOnce = true;
      schedule("EndingScene", 0);
      playSound(winAudio);
    }
  }
  // Nothing in this class clears isLevelFail after onStart, so this branch keeps running behind
  // the fail panel and its steps must bear repeating.
  if (isLevelFail) {
    showControls(false);
    // One pending fail is enough: more would come due at the same moment or,
    // once the panel has stopped time, never, and only pile up meanwhile.
    if (!isScheduled("fail")) schedule("fail", kFailDelay);
    if (!isFailOnce1) {
      isFailOnce1 = true;
      setVolume(musicSource, kFailMusicVolume);
      playSound(loseAudio1);
    }
  }
  // Refreshed each frame, so code that changes total_ or killed_ need not touch the labels. The
  // placed count is not refreshed here and needs UpdateTotalEnemies.
  showNumber(countenemies, total_);
  showNumber(score, killed_);
}

// ---------------------------------------------------------------- counters and level set-up

void gamecontroller::CheckIfLevelIsCompleted() {
  // Only raises the flag; onTick acts on it. Testing for zero or less still ends the level if the
  // count drops below zero.
  if (total_ <= 0) iswin = true;
}

void gamecontroller::UpdateTotalEnemies() {
  showNumber(countenemies, total_);
  showNumber(totalcount, currentEnemyInLevel);
  showNumber(score, killed_);
}

void gamecontroller::CheckAfterSomeTime() {
  if (!levels::isSniperLevel(LevelSelectionShooting::levelNumber)) return;
  for (const fo::ObjectRef& o : disableForSniperLevels) setShown(o, false);
  for (const fo::ObjectRef& o : walkingGUI) setShown(o, false);
}

void gamecontroller::OnAfterSomeTime() { animForLevelNumber->play("PickUpAnimation"); }

void gamecontroller::StrtaingFunctionOnGame() { isStartNow = true; }

// ---------------------------------------------------------------- shared steps

void gamecontroller::showOnly(size_t panel) {
  // Empty entries are skipped, and a panel that is already active is not activated again. An index
  // past the end hides them all.
  for (size_t i = 0; i < main_menu.size(); ++i) {
    fo::Object* p = main_menu[i].get();
    if (!p) continue;
    if (i != panel) p->setActive(false);
    else if (!p->activeSelf()) p->setActive(true);
  }
}

bool gamecontroller::levelIsOver() const {
  // isWinOnce is used rather than iswin because win clears iswin, while the latch covers both the
  // slow motion and the panel. isLevelFail covers the 1.7 s before the fail panel.
  if (isWinOnce || isLevelFail) return true;
  for (size_t panel : {kCompletePanel, kFailPanel})
    if (panel < main_menu.size())
      if (const fo::Object* p = main_menu[panel].get(); p && p->activeInHierarchy()) return true;
  return false;
}

void gamecontroller::showControls(bool on) {
  setShown(gameplayold, on);
  setShown(gameplay, on);
}

// The mark follows the switch even when there is no music source. Repeated calls are expected:
// creation, first frame and the music button all come here.
void gamecontroller::applyMusicSwitch() {
  setShown(musicTick, MainMenuShooting::isMusicOn);
  if (fo::AudioSource* m = musicSource.get()) {
    if (MainMenuShooting::isMusicOn) m->unPause();
    else m->pause();
  }
}

void gamecontroller::applySoundSwitch() {
  setShown(soundTick, MainMenuShooting::isSoundOn);
  // Acts on the listener, not on single sources, so isMusicOn keeps its own value while the sound
  // is off.
  fo::audio::setListenerVolume(MainMenuShooting::isSoundOn ? 1.0f : 0.0f);
}

// Changes the two marks only; IsAutoFireFunction flips and stores the setting itself.
void gamecontroller::setAutoFireMarks(bool on) {
  setShown(autoFireTick, on);
  setShown(autoFireTickGamePlay, on);
}

void gamecontroller::loadScene(int index) {
  setShown(loadingPanel, true);
  engine().scenes().loadScene(index);
}

}  // namespace game
