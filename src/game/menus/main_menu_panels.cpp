// The menu's navigation: each button shows and hides fixed panels; which
// panel is visible is just the sum of those steps.
#include "game/flow/presentation.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/object.h"

namespace game {

void MainMenuShooting::Play() {
  click();
  setShown(mainMenu, false);
  setShown(modePanel, true);
}

// The mode panel stays up under the level selection, as the modes leave it.
void MainMenuShooting::setMode(int mode) {
  // The mode is set before the level screen is shown, because that screen's refresh uses modeNum
  // to find the record to read.
  modeNum = mode;
  click();
  setShown(mainMenu, false);
  setShown(levelSelection, true);
}

void MainMenuShooting::EasyMode() { setMode(1); }
void MainMenuShooting::ChallengeMode() { setMode(2); }
void MainMenuShooting::ZombieMode() { setMode(3); }

void MainMenuShooting::backFromModeSeelction() {
  click();
  setShown(mainMenu, true);
  setShown(levelSelection, false);
  setShown(gunSelection, false);
  setShown(modePanel, false);
  setShown(guns, false);
}

// Leaves modePanel as it is, whereas backFromModeSeelction hides it along with the gun screens.
void MainMenuShooting::BackButtonLevelSelectio() {
  click();
  setShown(levelSelection, false);
  setShown(mainMenu, true);
}

void MainMenuShooting::EnterLevelSelection(int levelNumber) {
  click();
  // Kept in a static member, so the choice outlasts this menu when the level scene replaces it.
  LevelSelectionShooting::levelNumber = levelNumber;
  setShown(mainMenu, false);
  setShown(levelSelection, false);
  setShown(gunSelection, true);
  setShown(guns, true);
}

void MainMenuShooting::SetTotalNumberOfLevelNumber(int number) {
  click();
  // The number goes to totalEnemiesInLevel and does not affect the chosen level, which
  // EnterLevelSelection sets.
  totalEnemiesInLevel = number;
}

void MainMenuShooting::LockedLevelSelectionPanel() { setShown(lockedSelectionPanel, true); }

// The locked-level message's own close button.
void MainMenuShooting::HideLockedLevelSelectionPanel() {
  click();
  setShown(lockedSelectionPanel, false);
}

void MainMenuShooting::backFromGuns() {
  click();
  // modeNum is not touched, so the level screen comes back for the same mode.
  setShown(mainMenu, false);
  setShown(levelSelection, true);
  setShown(gunSelection, false);
  setShown(guns, false);
}

void MainMenuShooting::EnableGuns() {
  click();
  setShown(guns, true);
}

// Also called by GunsSelectionScript::LoadNextLevel, to take the models away as the level loads.
void MainMenuShooting::HideGuns() {
  click();
  setShown(guns, false);
}

void MainMenuShooting::SettingEnabled(bool isSettingEnabled) {
  click();
  setShown(settingPanel, isSettingEnabled);
}

void MainMenuShooting::EnableDailyReward(bool isDailyReward) {
  setShown(dailyReward, isDailyReward);
  // The first child has an active state of its own, so showing the panel alone would not bring
  // back a window that was switched off.
  if (fo::Object* panel = dailyReward.get())
    if (fo::Object* window = panel->child(0)) window->setActive(isDailyReward);
  setShown(mainMenu, !isDailyReward);
}

}  // namespace game
