/*
 * Drives a gamecontroller through whole levels, frame by frame, and checks what the player would
 * see and what reaches the store. The LevelEnd tests run once without an ad SDK and once with one
 * that throws, with the same expectations, so a broken ad stack must not change the flow. Level
 * outcomes are triggered through the controller's own inputs: the static enemy count, the fail
 * flag and the button methods. Waits are checked just before and just after they are due, so the
 * frame counts are tied to the time scale in force.
 */
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "platform/store/current_store.h"

namespace game::test {
namespace {

// An SDK whose every call fails, as a broken ad stack would.
class ThrowingSdk final : public fo::sdk::AdSdk {
  // Being noreturn lets the bool queries below call it without a return statement, and being
  // static lets the const ones use it.
  [[noreturn]] static void boom() { throw std::runtime_error("ad SDK failure"); }

 public:
  void setSdkKey(const std::string&) override { boom(); }
  void setUserId(const std::string&) override { boom(); }
  void initialize() override { boom(); }
  void loadInterstitial(const std::string&) override { boom(); }
  bool isInterstitialReady(const std::string&) const override { boom(); }
  void showInterstitial(const std::string&) override { boom(); }
  void loadRewarded(const std::string&) override { boom(); }
  bool isRewardedReady(const std::string&) const override { boom(); }
  void showRewarded(const std::string&) override { boom(); }
  void createBanner(const std::string&, fo::sdk::ViewPosition) override { boom(); }
  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override { boom(); }
  void setBannerBackgroundColor(const std::string&, fo::Color) override { boom(); }
  void showBanner(const std::string&) override { boom(); }
  void hideBanner(const std::string&) override { boom(); }
  void createMRec(const std::string&, fo::sdk::ViewPosition) override { boom(); }
  void showMRec(const std::string&) override { boom(); }
  void hideMRec(const std::string&) override { boom(); }
  void showConsentDialog() override { boom(); }
};

enum class Ads { None, Failing };

class LevelEnd : public FlowTest, public ::testing::WithParamInterface<Ads> {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The base SetUp clears the ad SDK, so the failing one has to be installed after it, and
    // before the manager component is added.
    if (GetParam() == Ads::Failing) {
      fo::sdk::setAds(std::make_unique<ThrowingSdk>());
      fo::Object& m = engine->createObject("AdsManager");
      m.addComponent<_ads_manager>();
    }
  }
};

// The payout adds up as 100 for each of 6 kills, 100 for each of 3 head shots and 3 body shots,
// and 500 times level 8, so 5200. With the 1000 already in the store that makes 6200.
TEST_P(LevelEnd, WinRunsTheSlowEndingThenPaysAndRaisesTheRecord) {
  fo::store().setInt("CurrentCash", 1000);
  fo::store().setInt("Levels2", 5);
  gamecontroller::headShotCounter = 3;
  gamecontroller::bodyShotCounter = 3;
  gamecontroller& c = buildLevel(8, 8, 2, 6);
  step(*engine, 1);
  EXPECT_EQ(engine->timeScale(), 1.0f);
  EXPECT_EQ(gamecontroller::total_, 6);

  // Cleared after the first frame, because starting the level set it to 6; the completion check
  // then finds no enemies left.
  gamecontroller::total_ = 0;
  c.CheckIfLevelIsCompleted();
  step(*engine, 2);
  EXPECT_FALSE(gameplay->activeSelf());
  EXPECT_FALSE(gameplayold->activeSelf());
  EXPECT_FLOAT_EQ(engine->timeScale(), 0.1f) << "slow motion";

  // The wait is 900 frames at scale 0.1. With the 2 frames already run this stops at 892, and the
  // next 15 reach 907, which puts the moment the panel opens between the two checks.
  step(*engine, framesFor(1.5f, 0.1f) - 10);
  EXPECT_FALSE(panels[0]->activeSelf()) << "the panel waits 1.5 s of game time (15 s real)";
  step(*engine, 15);
  EXPECT_TRUE(panels[0]->activeSelf());
  EXPECT_FALSE(panels[1]->activeSelf());
  EXPECT_EQ(engine->timeScale(), 0.0f);
  EXPECT_EQ(killsText->text(), "600");
  EXPECT_EQ(totalText->text(), "5200") << "600 + 300 + 300 + 4000";
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 6200);
  EXPECT_EQ(fo::store().getInt("Levels2"), 8);
  // Ten more seconds of real time at time scale 0, to show that the ending does not pay again
  // while its panel stays open.
  step(*engine, 600);
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 6200) << "paid once";
}

TEST_P(LevelEnd, DeathShowsTheFailPanelAfter1Point7Seconds) {
  gamecontroller& c = buildLevel(3, 2, 1, 4);
  step(*engine, 1);
  // Death is reported through a flag that the controller picks up on its next frame, not through a
  // call.
  c.isLevelFail = true;
  step(*engine, 1);
  EXPECT_FLOAT_EQ(music->volume, 0.3f) << "the music drops at once";
  EXPECT_FALSE(gameplay->activeSelf());
  // 1.7 s at normal speed is 102 frames: the panel is still hidden after 98 and must be open after
  // 108.
  step(*engine, framesFor(1.7f, 1) - 5);
  EXPECT_FALSE(panels[1]->activeSelf());
  step(*engine, 10);
  EXPECT_TRUE(panels[1]->activeSelf());
  EXPECT_EQ(engine->timeScale(), 0.0f);
  EXPECT_FALSE(c.iswin);
  EXPECT_EQ(fo::store().getInt("Levels1"), 0) << "a failed level records nothing";
}

TEST_P(LevelEnd, PauseAndResume) {
  gamecontroller& c = buildLevel(2, 1, 1, 6);
  step(*engine, 1);
  // No frame is stepped in this test after the first, so pause and resume must take full effect
  // within the call.
  c.pause();
  EXPECT_EQ(engine->timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(music->volume, 0.2f);
  EXPECT_TRUE(panels[2]->activeSelf());
  EXPECT_FALSE(gameplay->activeSelf());
  c.resume();
  EXPECT_EQ(engine->timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(music->volume, 0.9f);
  EXPECT_FALSE(panels[2]->activeSelf());
  EXPECT_TRUE(gameplay->activeSelf());
}

TEST_P(LevelEnd, NextLevelFrom41LoadsLevel42InScene8) {
  gamecontroller& c = buildLevel(7, 41, 1, 6);
  step(*engine, 1);
  c.nextlevel();
  EXPECT_TRUE(loading->activeSelf());
  // The load is carried out by the next frame, which is why the loading panel is checked before
  // this step and the scene index after it.
  step(*engine, 1);
  EXPECT_EQ(engine->scenes().currentIndex(), 8);
  EXPECT_EQ(LevelSelectionShooting::levelNumber, 42);
  EXPECT_EQ(MainMenuShooting::totalEnemiesInLevel, 6);
  EXPECT_TRUE(gamecontroller::isNext);

  // isNext is static and buildLevel leaves it alone, so the new controller is created with the
  // value nextlevel set. That is the case in which gameplay starts hidden and isStartNow is true.
  gamecontroller& next = buildLevel(8, 42, 1, 6);
  EXPECT_FALSE(gameplay->activeSelf()) << "hidden from creation until the first frame";
  EXPECT_TRUE(next.isStartNow);
  step(*engine, 1);
  EXPECT_TRUE(gameplay->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAds, LevelEnd, ::testing::Values(Ads::None, Ads::Failing));

TEST_F(FlowTest, CountersAddUpOverTwoWinsInOneProcess) {
  // Wins a level from start to payout and returns the total shown. It reads totalText after
  // buildLevel, which points it at the new level's label.
  auto winLevel = [&](int level) {
    gamecontroller& c = buildLevel(level + 1, level, 1, 6);
    step(*engine, 1);
    gamecontroller::total_ = 0;
    c.CheckIfLevelIsCompleted();
    step(*engine, framesFor(1.5f, 0.1f) + 10);
    return totalText->text();
  };
  gamecontroller::headShotCounter = 2;
  EXPECT_EQ(winLevel(1), "1300");  // 600 + 200 + 500
  // The shot counters are not cleared between levels, so the second win pays for three head shots:
  // 600 + 300 + 2 * 500 = 1900. Both payouts together give 3200.
  gamecontroller::headShotCounter += 1;
  EXPECT_EQ(winLevel(2), "1900") << "three head shots since the process started";
  EXPECT_EQ(fo::store().getInt("CurrentCash"), 3200);
}

TEST_F(FlowTest, CreationNormalisesAutoFireAndAppliesTheSwitches) {
  fo::store().setInt("isAutoFireSet", 7);
  MainMenuShooting::isMusicOn = false;
  MainMenuShooting::isSoundOn = false;
  // No frame is stepped here, so what follows is the work of creation alone. The stored 7 is
  // neither 0 nor 1 and must come out as off.
  buildLevel(2, 15, 1, 6);
  EXPECT_EQ(fo::store().getInt("isAutoFireSet"), 0);
  EXPECT_FALSE(autoTick->activeSelf());
  EXPECT_FALSE(autoTickPlay->activeSelf());
  EXPECT_FALSE(musicTick->activeSelf());
  EXPECT_FALSE(soundTick->activeSelf());
  EXPECT_EQ(fo::audio::listenerVolume(), 0.0f);
  EXPECT_TRUE(environment->activeSelf());
  EXPECT_EQ(levelLabel->text(), "15");
}

TEST_F(FlowTest, SniperLevelsHideTheirObjectsAfterHalfASecond) {
  for (int level : {12, 13}) {
    buildLevel(level == 12 ? 6 : 7, level, 1, 5);
    // 20 frames are 0.33 s and 35 are 0.58 s, on either side of the half second. Level 13 is the
    // control: it is not a sniper level, so its object stays.
    step(*engine, 20);
    EXPECT_TRUE(sniperHidden->activeSelf());
    step(*engine, 15);
    EXPECT_EQ(sniperHidden->activeSelf(), level != 12) << "level " << level;
  }
}

TEST_F(FlowTest, ButtonsRouteToTheirScenes) {
  struct Case {
    void (gamecontroller::*button)();
    int scene;
    bool isNext;
  };
  // isNext is set to true before each press, so false proves that home and restart clear it.
  // GunsPanelActive comes last because the isGuns check follows the loop.
  for (Case k : {Case{&gamecontroller::home, 0, false}, Case{&gamecontroller::restart, 5, false},
                 Case{&gamecontroller::GunsPanelActive, 1, true}}) {
    gamecontroller::isNext = true;
    gamecontroller& c = buildLevel(5, 4, 1, 6);
    step(*engine, 1);
    (c.*k.button)();
    step(*engine, 1);
    EXPECT_EQ(engine->scenes().currentIndex(), k.scene);
    EXPECT_EQ(gamecontroller::isNext, k.isNext);
  }
  EXPECT_TRUE(MainMenuShooting::isGuns);
}

TEST_F(FlowTest, AutoFireToggleWritesTheSetting) {
  gamecontroller& c = buildLevel(2, 1, 1, 6);
  // Set after buildLevel, because creation handles the auto-fire setting too; this fixes the side
  // from which the two toggles start.
  GunsSelectionScript::isAutoFire = false;
  c.IsAutoFireFunction();
  EXPECT_TRUE(autoTickPlay->activeSelf());
  EXPECT_EQ(fo::store().getInt("isAutoFireSet"), 1);
  c.IsAutoFireFunction();
  EXPECT_FALSE(autoTick->activeSelf());
  EXPECT_EQ(fo::store().getInt("isAutoFireSet"), 0);
}

}  // namespace
}  // namespace game::test
