/*
 * Runs the hunt menu as a small state machine. Five bool flags record which screen is up; the
 * button ops change them as they swap panels, and navigate() reads them through panel() to choose
 * the back step. The chosen animal is written to the store, while the level, environment and
 * animal count sit in static members that outlive the menu scene. levelselection() ends the menu
 * by scheduling the load of the hunt scene.
 */
#include "game/hunt/hunt_menu.h"

#include "game/flow/ad_request.h"
#include "game/flow/progress.h"
#include "game/hunt/hunt_ui.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/props/share_service.h"
#include "platform/app/open_url.h"
#include "platform/app/quit.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/input/input.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"

namespace game {
void mainmenu::describe(fo::TypeBuilder<mainmenu>& t) {
  t.name("mainmenu")
      .field("main_", &mainmenu::main_, fo::Required)
      .field("main", &mainmenu::main, fo::Required)
      .field("gunselection", &mainmenu::gunselection, fo::Required)
      .field("animalbackbutton", &mainmenu::animalbackbutton, fo::Required)
      .field("animalevel", &mainmenu::animalevel, fo::Required)
      .field("lionsbutton", &mainmenu::lionsbutton, fo::Required)
      .field("soundButton", &mainmenu::soundButton, fo::Required)
      .field("loading", &mainmenu::loading, fo::Required)
      .field("networkerror", &mainmenu::networkerror, fo::Required)
      .field("audio", &mainmenu::audio, fo::Required)
      .field("clip", &mainmenu::clip)
      .field("animalsNumber", &mainmenu::animalsNumber)
      .field("animalName", &mainmenu::animalName)
      .op("VolumeAdjustment", &mainmenu::VolumeAdjustment)
      .op("play", &mainmenu::play)
      .op("AnimalName", &mainmenu::AnimalName)
      .op("EnvironmentSelection", &mainmenu::EnvironmentSelection)
      .op("lionsetction", &mainmenu::lionsetction)
      .op("gunpanel", &mainmenu::gunpanel)
      .op("weapons", &mainmenu::weapons)
      .op("levelselection", &mainmenu::levelselection)
      .op("LoadLeve", &mainmenu::LoadLeve)
      .op("fnc_totalEnemy", &mainmenu::fnc_totalEnemy)
      .op("quitpanel", &mainmenu::quitpanel)
      .op("yes", &mainmenu::yes)
      .op("Networkclose", &mainmenu::Networkclose)
      .op("rateUs", &mainmenu::rateUs)
      .op("back", &mainmenu::back);
}

bool mainmenu::initialiseProgressKeys() { return progress::writeZeroIfAbsent(kLevelOneTut); }

// The statics survive scene changes, so each new menu takes over _instance and drops the
// environment chosen last time.
void mainmenu::onCreate() {
  _instance = this;
  environmentNumber = 0;
}

void mainmenu::onStart() {
  showSoundIcons(fo::audio::listenerVolume() != 0);

  // Level 0 is always open; the others up to the stored count.
  const int open = fo::store().getInt(kLionsLevelOpen);
  hunt::setShown(animalevel.empty() ? fo::ObjectRef{} : animalevel[0], false);
  // With a stored count of 3, buttons 0 to 3 can be pressed and the rest are disabled. Buttons
  // from index 19 on keep their scene state.
  for (size_t i = 0; i < lionsbutton.size() && i < kLevelButtons; ++i)
    if (lionsbutton[i]) lionsbutton[i]->setInteractable(i == 0 || static_cast<int>(i) <= open);

  hunt::setShown(animalbackbutton, false);
  // One flag at a time should be set. With none set panel() reports the gun selection, and with
  // two it reports Other, where back does nothing.
  mainpannel = true;
  animalpanel = quitpannel = weaponselection = levelpanel = false;

  // Only these five: the lion, stag and gazelle flags stay as the last hunt left them.
  for (const char* animal : {"rhinoceros", "bear", "boar", "wolf", "elephant"}) fo::store().setInt(animal, 0);
  totalEnemy_ = 0;
  setGameTimeScale(engine(), 1);
  hunt::setShown(gunselection, false);

  // A hunt that ends with "levelsmenu" asks to come back to the animal choice.
  if (fo::store().getInt(kLevelsMenu) == 1) {
    // Cleared before use, so the request counts for one menu start.
    fo::store().setInt(kLevelsMenu, 0);
    if (fo::store().getInt(kLevelOneTut) == 1) {
      openAnimalPanel();
    } else {
      // play() brings up the gun selection. Setting animalpanel afterwards makes the next back
      // step lead to the main panel; with no flag set it would lead to the animal panel.
      play();
      mainpannel = false;
      animalpanel = true;
    }
  }
  initialiseProgressKeys();
}

void mainmenu::onTick() {
  if (fo::input::keyWentDown("escape")) navigate(true);
}

// Any volume other than 0 counts as on, and the earlier level is not kept: 0.4 goes to 0, and the
// next press gives 1.
void mainmenu::VolumeAdjustment() {
  const bool on = fo::audio::listenerVolume() == 0;
  fo::audio::setListenerVolume(on ? 1 : 0);
  showSoundIcons(on);
}

// Sets no flag for the gun selection: clearing mainpannel is what makes panel() report it.
void mainmenu::play() {
  mainpannel = false;
  show(kMainPanel, false);
  show(kQuitPanel, false);
  show(kWeaponsPanel, false);
  hunt::setShown(gunselection, true);
}

void mainmenu::AnimalName(std::string animalNamee) { animalName = std::move(animalNamee); }

void mainmenu::EnvironmentSelection(int env) { environmentNumber = env; }

// The switch to the gun selection happens for any number, but one outside 0 to 7 leaves the stored
// flags as they were. Number 2 sets "bear" to 1 and the other seven to 0.
void mainmenu::lionsetction(int animalNumber) {
  hunt::setShown(animalbackbutton, false);
  animalpanel = false;
  animalsNumber = animalNumber;
  hunt::setShown(gunselection, true);
  show(kAnimalPanel, false);
  if (animalNumber < 0 || animalNumber >= static_cast<int>(kAnimals.size())) return;
  for (size_t i = 0; i < kAnimals.size(); ++i)
    fo::store().setInt(kAnimals[i], static_cast<int>(i) == animalNumber ? 1 : 0);
}

// Shows the gun selection under the weaponselection flag, so back hides it and shows `main` again.
// weapons() sets the same flag but opens the weapons panel of main_.
void mainmenu::gunpanel() {
  mainpannel = false;
  weaponselection = true;
  click();
  hunt::setShown(gunselection, true);
  hunt::setShown(main, false);
}

void mainmenu::weapons() {
  weaponselection = true;
  mainpannel = false;
  showOnly(kWeaponsPanel);
}

// The load waits one game second so the loading overlay can be seen. The level is kept in a static
// because this component belongs to the menu scene.
void mainmenu::levelselection(int levelnum) {
  schedule("LoadLeve", kLoadDelay);
  hunt::setShown(loading, true);
  click();
  currentlevel = levelnum;
  // The hunt carries its own animals: no shooting mode, level or roster.
  MainMenuShooting::modeNum = 0;
  LevelSelectionShooting::levelNumber = 0;
  MainMenuShooting::totalEnemiesInLevel = 0;
}

void mainmenu::LoadLeve() { engine().scenes().loadScene(kHuntScene); }

void mainmenu::fnc_totalEnemy(int totalEnemy) { totalEnemy_ = totalEnemy; }

void mainmenu::quitpanel() { show(kQuitPanel, true); }

void mainmenu::yes() { fo::services::requestQuit(); }

void mainmenu::Networkclose() { hunt::setShown(networkerror, false); }

// The address goes to the system's handler as one argument; no shell sees it.
void mainmenu::rateUs() { fo::services::openUrl(share::storePageUrl()); }

void mainmenu::back() { navigate(false); }

// An index past the end is skipped, so a scene may list fewer than four panels.
void mainmenu::show(size_t p, bool on) {
  if (p < main_.size()) hunt::setShown(main_[p], on);
}

// An index past the end hides every panel in the list.
void mainmenu::showOnly(size_t p) {
  for (size_t i = 0; i < main_.size(); ++i) hunt::setShown(main_[i], i == p);
}

void mainmenu::showSoundIcons(bool on) {
  if (soundButton.size() > 0) hunt::setShown(soundButton[0], on);
  if (soundButton.size() > 1) hunt::setShown(soundButton[1], !on);
}

// The click sound is optional, so a menu without a clip stays silent; `audio` is a required field.
void mainmenu::click() {
  if (clip) audio->playOneShot(clip);
}

}  // namespace game
