/*
 * Plays the start of the game through its scenes: the connection gate, the intro chain, the level
 * door, the boot object and the payout of a rewarded video. Tests take the engine from FlowTest,
 * load a scene by index, add the component under test by hand and step frames until the scene
 * index changes. The Splash fixture adds an ad configuration and a simulated network setting.
 * Loads asked for by a component take effect at the end of a frame, so a step always comes before
 * the index is read.
 */
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "game/ads/register.h"
#include "game/flow/boot_objects.h"
#include "game/flow/register.h"
#include "game/flow/rewarded_video.h"
#include "game/flow/testsplash.h"
#include "platform/app/quit.h"
#include "platform/physics/collider.h"
#include "platform/sdk/ad_config.h"
#include "platform/ui/register.h"

namespace game::test {
namespace {

// The gate with adverts switched on: it is there for the ad SDK.
class Splash : public FlowTest {
 protected:
  // The ad configuration is shared state outside the engine, so it is set after the base has been
  // set up and emptied again in TearDown, or later tests would run with adverts on.
  void SetUp() override {
    FlowTest::SetUp();
    fo::sdk::AdConfig ads;
    ads.sdkKey = std::string(86, 'k');
    fo::sdk::setAdConfig(ads);
  }
  void TearDown() override {
    fo::sdk::setAdConfig({});
    FlowTest::TearDown();
  }
  void setOnline(bool online) { fo::services::settings().set("network", online ? "online" : "offline"); }
  // Callbacks are held while the object is put together because the splash uses its panel as soon
  // as it starts. Without the hold, addComponent would run them before `panel` is assigned. Set
  // the network first: the check happens during this start.
  testsplash& build() {
    EXPECT_TRUE(engine->scenes().loadSceneNow(0).empty());
    engine->scenes().holdCallbacks();
    fo::Object& root = engine->createObject("Splash");
    testsplash& s = root.addComponent<testsplash>();
    panel = &child(root, "NoInternet", false);
    s.panel = panel;
    engine->scenes().releaseCallbacks();
    engine->runCreateAndEnable(root);
    return s;
  }
  fo::Object* panel = nullptr;
};

TEST_F(Splash, OnlineOpensTheMenu0Point2SecondsAfterStart) {
  setOnline(true);
  // The splash has to put the scale back to 1 itself; at 0 its 0.2 s wait would never end.
  engine->setTimeScale(0);  // a home from a stopped panel
  build();
  EXPECT_EQ(engine->timeScale(), 1.0f);
  // 11 frames are 0.183 s, just short of the 0.2 s delay; the 2 more below make 0.217 s.
  step(*engine, 11);
  EXPECT_EQ(engine->scenes().currentIndex(), 0);
  EXPECT_FALSE(panel->activeSelf());
  step(*engine, 2);
  EXPECT_EQ(engine->scenes().currentIndex(), 1);
}

TEST_F(Splash, OfflineWaitsForAButtonAndDoesNotCheckAgain) {
  setOnline(false);
  build();
  EXPECT_TRUE(panel->activeSelf());
  setOnline(true);  // the connection returns, but nobody asks
  step(*engine, 600);
  EXPECT_EQ(engine->scenes().currentIndex(), 0);
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(Splash, TryAgainPollsUntilTheConnectionReturns) {
  setOnline(false);
  testsplash& s = build();
  s.TryAgainFunction();
  step(*engine, 180);  // offline for 3 s: polls at 1.2 and 2.4 s fail
  EXPECT_EQ(engine->scenes().currentIndex(), 0);
  setOnline(true);
  step(*engine, framesFor(0.6f, 1) - 2);  // the poll at 3.6 s has not run yet
  EXPECT_TRUE(panel->activeSelf());
  step(*engine, 4);
  EXPECT_FALSE(panel->activeSelf()) << "the 3.6 s poll found the connection";
  // The menu is due 0.2 s after the 3.6 s poll, at 3.8 s or about frame 228. These 8 frames end
  // shortly before it and the next 3 carry on past it.
  step(*engine, 8);
  EXPECT_EQ(engine->scenes().currentIndex(), 0);
  step(*engine, 3);
  EXPECT_EQ(engine->scenes().currentIndex(), 1) << "0.2 s after that poll";
}

TEST_F(Splash, QuitAsksTheAppToQuit) {
  setOnline(false);
  // The request is a program-wide flag. Clearing it first proves that this call set it, and
  // clearing it afterwards keeps it from later tests.
  fo::services::clearQuitRequest();
  build().QuitFunction();
  EXPECT_TRUE(fo::services::quitRequested());
  fo::services::clearQuitRequest();
}

TEST_F(FlowTest, DoorFiresOnceForThePlayerOnly) {
  ASSERT_TRUE(engine->scenes().loadSceneNow(3).empty());
  fo::Object& door = engine->createObject("Door");
  Door_SceneChange& d = door.addComponent<Door_SceneChange>();
  d._animator = &door.addComponent<fo::Animator>();
  d.level_id = 5;
  fo::Object& stranger = engine->createObject("Crate");
  fo::Object& player = engine->createObject("Player");
  player.tag = "Player";
  fo::Collider& other = stranger.addComponent<fo::BoxCollider>();
  fo::Collider& body = player.addComponent<fo::BoxCollider>();

  // The untagged crate must not start the fade, so the routine is checked before the player
  // arrives.
  d.onTriggerEnter(other);
  EXPECT_FALSE(d.isRoutineRunning("FadeAndLoad"));
  d.onTriggerEnter(body);
  // The second entry comes while the fade is running and must not start it over. 58 frames stay
  // under the 1 s fade and 62 go past it.
  d.onTriggerEnter(body);
  step(*engine, 58);
  EXPECT_EQ(engine->scenes().currentIndex(), 3) << "the fade takes 1 s";
  step(*engine, 4);
  EXPECT_EQ(engine->scenes().currentIndex(), 5);
}

TEST_F(FlowTest, IntroChainEndsAtTheBootScene) {
  // Pairs of start and expected scene: 3 goes on to the next index, while 7 goes back to 0.
  for (auto [from, to] : {std::pair{7, 0}, {3, 4}}) {
    ASSERT_TRUE(engine->scenes().loadSceneNow(from).empty());
    fo::Object& root = engine->createObject("Intro");
    MissionIntroScene& m = root.addComponent<MissionIntroScene>();
    m.NextScene();
    step(*engine, 1);
    EXPECT_EQ(engine->scenes().currentIndex(), to) << "from " << from;
  }
}

TEST_F(FlowTest, BootObjectSurvivesAndOpensTheMenu) {
  ASSERT_TRUE(engine->scenes().loadSceneNow(0).empty());
  fo::Object& boot = engine->createObject("Boot");
  boot.addComponent<GameManager>();
  step(*engine, 1);
  EXPECT_EQ(engine->scenes().currentIndex(), 1);
  // The pointer matches the object made before the load, so it was kept and not made again.
  EXPECT_EQ(engine->findByName("Boot"), &boot);
}

TEST_F(FlowTest, RewardedVideoPaysWhatThePlayerAskedFor) {
  payRewardedVideo(500, 1);
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 0) << "no menu, nothing was asked";
  fo::Object& menu = engine->createObject("Menu");
  MainMenuShooting& m = menu.addComponent<MainMenuShooting>();
  MainMenuShooting::ins = &m;
  m.isCashRewarded = true;
  // The flag picks the payout: set, the call adds 500 cash; cleared, the next call adds 1 gold.
  // The final amounts show that neither call paid both.
  payRewardedVideo(500, 1);
  m.isCashRewarded = false;
  payRewardedVideo(500, 1);
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 500);
  EXPECT_EQ(fo::store().getInt("CurrentGold"), 1);
}

TEST(BootScene, ShippedBootSceneValidates) {
  // The validator knows only registered types, so each module whose components the boot scene uses
  // has to be registered first, or they come back as unknown.
  fo::registerUiComponents();
  registerFlowComponents();
  registerAdsComponents();
  const auto errors = fo::validateFile(FO_CONTENT_DIR, std::string(FO_CONTENT_DIR) + "/scenes/boot.json", false);
  for (const fo::LoadError& e : errors) ADD_FAILURE() << e.text();
}

}  // namespace
}  // namespace game::test
