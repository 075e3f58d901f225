/*
 * Checks how the main menu moves between its panels and what survives a reload of its scene. Each
 * test opens the menu, calls the MainMenuShooting instance or taps buttons, and then looks at
 * which panels are shown. Mode, chosen level, enemy count and the music and sound switches are
 * static fields and outlive the scene, whereas records and money live in the store. Tests that
 * start from an earlier state therefore set these before openMenu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "menu_fixture.h"
#include "platform/app/open_url.h"
#include "platform/app/quit.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"

namespace game::test {
namespace {

using fo::Canvas;

TEST_F(MenuTest, FreshInstallShowsTheDailyRewardAndZeroesTheRecords) {
  openMenu();
  EXPECT_TRUE(shown(kCanvas + "/DailyReward/Window"));
  EXPECT_TRUE(shown(kCanvas + "/MainMenu")) << "the reward sits over the main menu";
  for (const char* key : {"Levels1", "Levels2", "Levels3", "Levels4"}) {
    EXPECT_TRUE(fo::store().hasKey(key)) << key;
    EXPECT_EQ(stored(key), 0) << key;
  }
  // The starting cash is written by the gun shop on its first opening, so until then the bar shows
  // 0 and the key does not exist.
  EXPECT_EQ(text(kCanvas + "/TopBar/Cash"), "0") << "no gun shop has run yet";
  EXPECT_FALSE(fo::store().hasKey("CurrentCash"));

  tap(kCanvas + "/DailyReward/Window/Claim");
  EXPECT_FALSE(shown(kCanvas + "/DailyReward"));
  EXPECT_TRUE(shown(kCanvas + "/MainMenu"));
  EXPECT_FALSE(fo::store().hasKey("CurrentGold")) << "a claim changes no key of the game";
}

TEST_F(MenuTest, LaterStartsSkipTheDailyReward) {
  // Whether this key exists decides if the run counts as the first, not its value: the quit test
  // below stores 0 and meets no reward either. The record must also come through the start
  // unchanged.
  fo::store().setInt("Levels1", 7);
  openMenu();
  EXPECT_FALSE(shown(kCanvas + "/DailyReward"));
  EXPECT_EQ(stored("Levels1"), 7);
}

TEST_F(MenuTest, BackFromTheLevelSelectionKeepsTheMode) {
  openMenu();
  MainMenuShooting& menu = *MainMenuShooting::ins;
  menu.Play();
  EXPECT_TRUE(shown(kCanvas + "/ModePanel"));
  EXPECT_FALSE(shown(kCanvas + "/MainMenu"));
  menu.ChallengeMode();
  EXPECT_TRUE(shown(kCanvas + "/LevelSelection"));
  EXPECT_TRUE(shown(kCanvas + "/ModePanel")) << "the modes leave their panel up";
  menu.BackButtonLevelSelectio();
  EXPECT_TRUE(shown(kCanvas + "/MainMenu"));
  EXPECT_FALSE(shown(kCanvas + "/LevelSelection"));
  // Going back closes the panels but leaves the chosen mode in the static field, here 2 for
  // challenge.
  EXPECT_EQ(MainMenuShooting::modeNum, 2);

  menu.backFromModeSeelction();
  EXPECT_FALSE(shown(kCanvas + "/ModePanel"));
  EXPECT_FALSE(shown(kGuns));
}

TEST_F(MenuTest, ALevelButtonOpensTheGunSelectionAndBackLeadsToTheLevels) {
  openMenu();
  MainMenuShooting& menu = *MainMenuShooting::ins;
  menu.EasyMode();
  // The count and the level number are the two values a level button hands over before the gun
  // selection opens.
  menu.SetTotalNumberOfLevelNumber(5);
  menu.EnterLevelSelection(12);
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 12);
  EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, 5);
  EXPECT_TRUE(shown(kGunSel));
  EXPECT_TRUE(shown(kGuns));
  EXPECT_FALSE(shown(kCanvas + "/LevelSelection"));

  menu.backFromGuns();
  EXPECT_TRUE(shown(kCanvas + "/LevelSelection"));
  EXPECT_FALSE(shown(kGunSel));
  EXPECT_FALSE(shown(kCanvas + "/MainMenu"));
}

TEST_F(MenuTest, DealPanelsExchangeAndSwitchTheCanvasMode) {
  openMenu();
  MainMenuShooting& menu = *MainMenuShooting::ins;
  Canvas& canvas = component<Canvas>(kCanvas);
  EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::CameraSpace);

  menu.GoldEnabled(true);
  EXPECT_TRUE(shown(kCanvas + "/GoldDeal"));
  EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::ScreenOverlay);
  // Opening one deal closes the other, and that closing must not take the canvas back to camera
  // space, since a deal is still up. Only closing the last one does.
  menu.CashEnabled(true);
  EXPECT_TRUE(shown(kCanvas + "/CashDeal"));
  EXPECT_FALSE(shown(kCanvas + "/GoldDeal")) << "opening the cash deal closes the gold deal";
  EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::ScreenOverlay);
  menu.CashEnabled(false);
  EXPECT_FALSE(shown(kCanvas + "/CashDeal"));
  EXPECT_EQ(canvas.renderMode, Canvas::RenderMode::CameraSpace);
}

TEST_F(MenuTest, MusicAndSoundSwitchesOutliveTheScene) {
  openMenu();
  MainMenuShooting& menu = *MainMenuShooting::ins;
  menu.EnableAndDisableMusic();
  menu.EnableAndDisableSound();
  EXPECT_FALSE(MainMenuShooting::isMusicOn);
  EXPECT_FALSE(shown(kCanvas + "/Settings/Window/Music/Tick"));
  // The two switches work differently: music stops its own source, while sound sets the listener's
  // volume to 0 and so silences everything.
  EXPECT_FALSE(component<fo::AudioSource>("/Sounds/Music").isPlaying());
  EXPECT_EQ(fo::audio::listenerVolume(), 0.0f);

  openMenu();  // the next menu starts as the switches were left
  EXPECT_FALSE(component<fo::AudioSource>("/Sounds/Music").isPlaying());
  EXPECT_FALSE(shown(kCanvas + "/Settings/Window/Sound/Tick"));
  EXPECT_EQ(fo::audio::listenerVolume(), 0.0f);
  // Goes through ins again because the reference above belongs to the menu component of the scene
  // that the second openMenu replaced.
  MainMenuShooting::ins->EnableAndDisableMusic();
  MainMenuShooting::ins->EnableAndDisableSound();
  EXPECT_TRUE(component<fo::AudioSource>("/Sounds/Music").isPlaying());
  EXPECT_EQ(fo::audio::listenerVolume(), 1.0f);
}

TEST_F(MenuTest, TheInLevelGunsButtonOpensTheGunSelectionOnEveryLaterStart) {
  // Set once, before the loop: the menu must not clear the flag when it acts on it, or the second
  // start would show the main menu.
  MainMenuShooting::isGuns = true;
  for (int start = 0; start < 2; ++start) {  // the second as after home and the boot scene
    openMenu();
    EXPECT_TRUE(shown(kGunSel)) << start;
    EXPECT_TRUE(shown(kGuns)) << start;
    EXPECT_FALSE(shown(kCanvas + "/MainMenu")) << start;
  }
}

TEST_F(MenuTest, AMenuOpenedWhileTimeStandsStillRunsTheLevelRefresh) {
  fo::store().setInt("Levels1", 3);
  MainMenuShooting::modeNum = 1;  // the mode of the level the player came from
  MainMenuShooting::isGuns = true;
  openMenu(0);  // from an end panel: the level left time at 0
  // The menu has to set time running again; at scale 0 the 0.1 s wait before the level refresh
  // would never pass.
  EXPECT_EQ(engine->timeScale(), 1.0f);
  MainMenuShooting::ins->backFromGuns();
  step(12);  // 0.2 s
  // Record 3 of mode 1 opens level 4, which is locked until the refresh has run.
  EXPECT_TRUE(shown(kCanvas + "/LevelSelection/Grid/Level4/Unlocked"));
}

TEST_F(MenuTest, QuitDialogAndStoreListing) {
  std::vector<std::string> opened;
  // The opener writes into the local list; TearDown replaces it with an empty one, so it does not
  // stay behind for later tests. Returning true reports the address as opened.
  fo::services::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  fo::store().setInt("Levels1", 0);  // not the first run: no daily reward over the menu
  openMenu();
  tap(kCanvas + "/MainMenu/MoreGames");
  ASSERT_EQ(opened.size(), 1u);
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means that
  // the address starts with this prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);

  tap(kCanvas + "/MainMenu/Quit");
  EXPECT_TRUE(shown(kCanvas + "/QuitDialog"));
  tap(kCanvas + "/QuitDialog/Window/No");
  EXPECT_FALSE(shown(kCanvas + "/QuitDialog"));
  EXPECT_FALSE(fo::services::quitRequested());
  // Opened again by a direct call, as No has just closed the dialog; the quit request may appear
  // only after Yes.
  MainMenuShooting::ins->QuitEnabled(true);
  tap(kCanvas + "/QuitDialog/Window/Yes");
  EXPECT_TRUE(fo::services::quitRequested());
}

TEST_F(MenuTest, ARewardedVideoWithoutAnAdManagerStillRecordsTheCurrency) {
  openMenu();
  MainMenuShooting::ins->CashEnabled(true);
  tap(kCanvas + "/CashDeal/Window/Watch");  // the unguarded call fails; the engine contains it
  // The flag is true although the call failed, so it has to be written before the ad manager is
  // used. The direct call below shows the same order: it throws, yet the flag has already become
  // false.
  EXPECT_TRUE(MainMenuShooting::ins->isCashRewarded);
  EXPECT_THROW(MainMenuShooting::ins->RewardedVideo(false), fo::MissingReference) << "not wrapped";
  EXPECT_FALSE(MainMenuShooting::ins->isCashRewarded);
}

}  // namespace
}  // namespace game::test
