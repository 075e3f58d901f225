// The flow around a level on the shipped scenes: the music switch, the
// sniper levels' controls after a layout change, the application's pause
// events, the boot gate, and what the gun shop reads back from the save.
#include <string>

#include "e2e/game_fixture.h"
#include "game/controls/button_customisation.h"
#include "game/menus/guns_detail_random.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/magzine_selection_script.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace game::test {
namespace {

bool shown(fo::Engine& e, const char* path) {
  fo::Object* o = e.findByName(path);
  return o && o->activeInHierarchy();
}

TEST(LevelFlow, MusicSwitchedOffInTheMenuStaysOffInTheLevel) {
  Game g;
  MainMenuShooting::isMusicOn = false;
  g.start(1, 3);
  g.seconds(1);
  fo::Object* music = g.engine().findByName("LevelHUD/Audio/Music");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->getComponent<fo::AudioSource>()->isPlaying());
  EXPECT_FALSE(shown(g.engine(), "LevelHUD/HUDCanvas/Settings/Music/Tick"));
  MainMenuShooting::isMusicOn = true;
}

// A sniper level hides the walking controls of both layouts, and a layout
// change does not bring them back.
TEST(LevelFlow, SniperLevelsKeepTheWalkingControlsHiddenAfterALayoutChange) {
  Game g;
  g.start(1, 12);
  g.seconds(2);
  ASSERT_TRUE(fo::bot::clickButton(g.engine(), "Player/TouchControls/A/TopBar/Layout"));
  g.seconds(0.2f);
  for (const char* path : {"Player/TouchControls/A/Joystick", "Player/TouchControls/B/Joystick",
                           "Player/TouchControls/A/Run", "Player/TouchControls/B/Run"}) {
    EXPECT_FALSE(shown(g.engine(), path)) << path;
  }
  EXPECT_TRUE(shown(g.engine(), "Player/TouchControls/B/Fire")) << "the layout did change";
  ButtonCustomisation::isLeftSide = true;
}

// The application sent to the background (or minimised) and back pauses
// and resumes every sound of the game.
TEST(LevelFlow, TheAppSentToTheBackgroundPausesTheSound) {
  Game g;
  g.engine().scenes().loadSceneNow(0);
  g.seconds(1);
  ASSERT_EQ(g.scene(), 1);
  g.stack->dispatch({fo::InputEventKind::AppPaused});
  EXPECT_TRUE(fo::audio::paused());
  g.stack->dispatch({fo::InputEventKind::AppResumed});
  EXPECT_FALSE(fo::audio::paused());
}

// With adverts off the boot scene goes on to the menu without a network;
// with them on it waits for one behind its panel.
TEST(LevelFlow, TheBootGateWaitsForTheNetworkOnlyForAdverts) {
  struct Case {
    const char* settings;
    int scene;
    bool panel;
  };
  const std::string adsOn = R"({"network": "offline", "ads": {"sdkKey": ")" + std::string(86, 'k') +
                            R"(", "interstitial": "00000000000000a1", "banner": "00000000000000b2",
                            "rewarded": "00000000000000c3", "mrec": "00000000000000d4"}})";
  for (const Case& c : {Case{R"({"network": "offline"})", 1, false}, Case{adsOn.c_str(), 0, true}}) {
    SCOPED_TRACE(c.settings);
    Game g(1, {}, c.settings);
    g.engine().scenes().loadSceneNow(0);
    g.seconds(3);
    EXPECT_EQ(g.scene(), c.scene);
    if (c.panel) {
      fo::Object* panel = g.engine().findByName("Splash/NoInternet");
      EXPECT_TRUE(panel && panel->activeInHierarchy()) << "the no-internet panel";
    }
  }
}

// The shop shows the stat bars of the gun the save has selected, not of the
// gun last shown in this process.
TEST(LevelFlow, TheGunShopsStatBarsShowTheSavedGun) {
  Game g;
  GunsSelectionScript::gunsNumber = 0;
  fo::store().setInt(GunsSelectionScript::kSelectedGuns, 3);
  g.engine().scenes().loadSceneNow(0);
  g.seconds(1);
  fo::bot::clickButton(g.engine(), "MenuCanvas/DailyReward/Window/Claim");
  g.seconds(0.5f);
  for (const char* tap : {"MenuCanvas/MainMenu/Play", "MenuCanvas/ModePanel/Easy",
                          "MenuCanvas/LevelSelection/Grid/Level1/Unlocked"}) {
    ASSERT_TRUE(fo::bot::clickButton(g.engine(), tap)) << tap;
    g.seconds(0.5f);
  }
  GunsDetailRandom* bars = GunsDetailRandom::ins.get();
  ASSERT_NE(bars, nullptr);
  ASSERT_GT(bars->gunStats.size(), 3u);
  EXPECT_EQ(GunsSelectionScript::gunsNumber, 3);
  EXPECT_FLOAT_EQ(bars->range->fillAmount(), bars->gunStats[3][0]);
  EXPECT_FLOAT_EQ(bars->damage->fillAmount(), bars->gunStats[3][3]);
}

// A magazine level past the last (a save from a version with more
// upgrades) opens as the last level: a bought upgrade is never lost.
TEST(LevelFlow, AStoredMagazineLevelPastFourOpensAsFour) {
  Game g;
  MagzineSelectionScript::howManyTimesUpgraded = 0;
  fo::store().setInt(MagzineSelectionScript::kMagzenesize, 7);
  g.engine().scenes().loadSceneNow(0);
  g.seconds(1);
  std::string failedAt;
  ASSERT_TRUE(fo::bot::startFromMenu(g.engine(), 1, 1, kDt, &failedAt)) << failedAt;
  EXPECT_EQ(MagzineSelectionScript::howManyTimesUpgraded, MagzineSelectionScript::kMaxUpgrades);
  EXPECT_EQ(fo::store().getInt(MagzineSelectionScript::kMagzenesize), MagzineSelectionScript::kMaxUpgrades);
  MagzineSelectionScript::howManyTimesUpgraded = 0;
}

}  // namespace
}  // namespace game::test
