/*
 * Tests the ads manager against a fake SDK that records requests and shows nothing. The fixture
 * installs the fake as the ads service, adds a manager to an engine, runs a frame and reports the
 * SDK as initialised; tests then call its handlers by hand and compare the recorded calls. Time
 * passes only when a test steps the engine, so retry delays are measured in game time without
 * waiting. The service, ad config, settings, audio pause and manager instance are global, so they
 * are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/ads/ads_manager.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/ad_sdk.h"

namespace game {
namespace {

// Records what the manager asks and lets the test fire the SDK's events.
class FakeSdk final : public fo::sdk::AdSdk {
 public:
  // Must be set before a load is requested, since both load calls read the game time through it.
  fo::Engine* engine = nullptr;
  std::string key, user;
  bool initialised = false, consentShown = false;
  std::vector<double> interstitialLoads, rewardedLoads;  // game times of the requests
  // Tests fill `ready` by hand, and showing an ad does not take its id out. Banners and MRecs
  // share `visible`, so a size of 2 means one of each.
  std::set<std::string> ready, visible;
  std::vector<std::string> shown;

  void setSdkKey(const std::string& k) override { key = k; }
  void setUserId(const std::string& u) override { user = u; }
  void initialize() override { initialised = true; }
  void loadInterstitial(const std::string&) override { interstitialLoads.push_back(engine->time().gameTime); }
  bool isInterstitialReady(const std::string& id) const override { return ready.count(id) > 0; }
  void showInterstitial(const std::string& id) override { shown.push_back(id); }
  void loadRewarded(const std::string&) override { rewardedLoads.push_back(engine->time().gameTime); }
  bool isRewardedReady(const std::string& id) const override { return ready.count(id) > 0; }
  void showRewarded(const std::string& id) override { shown.push_back(id); }
  void createBanner(const std::string&, fo::sdk::ViewPosition) override {}
  void setBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void setBannerBackgroundColor(const std::string&, fo::Color) override {}
  void showBanner(const std::string& id) override { visible.insert(id); }
  void hideBanner(const std::string& id) override { visible.erase(id); }
  void createMRec(const std::string&, fo::sdk::ViewPosition) override {}
  void showMRec(const std::string& id) override { visible.insert(id); }
  void hideMRec(const std::string& id) override { visible.erase(id); }
  void showConsentDialog() override { consentShown = true; }
};

// The four ids differ, so a request made with another format's id fails the comparison.
const fo::sdk::AdConfig kConfig{std::string(86, 'K'), "000000000000000a", "000000000000000b",
                                "000000000000000c", "000000000000000d"};

class AdsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    // An instance kept from an earlier test belongs to an engine that is gone.
    _ads_manager::_instance.reset();
    fo::sdk::setAdConfig(kConfig);
    fo::services::setSettings({});
    auto s = std::make_unique<FakeSdk>();
    // Ownership moves to the service below; this raw pointer serves the tests until TearDown
    // replaces the service.
    sdk = s.get();
    sdk->engine = &engine;
    fo::sdk::setAds(std::move(s));
  }
  void TearDown() override {
    fo::sdk::setAds(nullptr);
    fo::sdk::setAdConfig({});
    fo::services::setSettings({});
    // A test that stops while paused would otherwise leave the pause on for the tests after it.
    fo::audio::setPaused(false);
    _ads_manager::_instance.reset();
  }
  _ads_manager& startManager(int consent = 2) {
    _ads_manager& m = engine.createObject("Ads").addComponent<_ads_manager>();
    // The frame lets the manager start before the SDK reports that it is initialised. The default
    // consent state is 2, so that only the test passing 1 expects the dialog.
    step(1);
    sdk->onInitialized(fo::sdk::SdkConfiguration{consent});
    return m;
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
  }
  // Game seconds between each failure and the load it schedules.
  std::vector<double> delaysAfterFailures(int failures, std::vector<double>& loads,
                                          fo::sdk::FullScreenHandlers& h, const std::string& id) {
    // `loads` and `h` must belong to the same ad format, because the wait below ends only when
    // that list grows. Game time must be running too.
    std::vector<double> delays;
    for (int i = 0; i < failures; ++i) {
      const size_t before = loads.size();
      const double failedAt = engine.time().gameTime;
      h.loadFailed(id, {204, "no fill"});
      while (loads.size() == before) step(1);
      // The load comes on a whole frame, so it can be up to about 1/60 s late: 2.017 rounds to 2.
      delays.push_back(std::round(loads.back() - failedAt));
    }
    return delays;
  }

  fo::Engine engine;
  FakeSdk* sdk = nullptr;
};

TEST_F(AdsManager, StartInitialisesTheSdkWithTheSettings) {
  startManager(1);
  EXPECT_EQ(sdk->key, kConfig.sdkKey);
  // What the manager passes on when the settings are empty, as SetUp leaves them.
  EXPECT_EQ(sdk->user, "USER_ID");
  EXPECT_TRUE(sdk->initialised);
  EXPECT_TRUE(sdk->consentShown) << "consent state 1 applies";
  // Initialisation alone asks for one load of each format; later tests count on from this 1.
  EXPECT_EQ(sdk->interstitialLoads.size(), 1u);
  EXPECT_EQ(sdk->rewardedLoads.size(), 1u);
  sdk->onBannerLoaded(kConfig.bannerId);
  EXPECT_TRUE(sdk->visible.count(kConfig.bannerId)) << "a loaded banner shows, whatever was asked";
}

TEST_F(AdsManager, FailedLoadsBackOffUpTo64SecondsAndSuccessResets) {
  startManager();
  // The delay doubles with each failure in a row and stops at 64: the sixth gives 64 and so does
  // the seventh. The whole run covers 190 game seconds, or some 11400 frames.
  EXPECT_EQ(delaysAfterFailures(7, sdk->interstitialLoads, sdk->interstitial, kConfig.interstitialId),
            (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_EQ(delaysAfterFailures(2, sdk->rewardedLoads, sdk->rewarded, kConfig.rewardedId),
            (std::vector<double>{2, 4}))
      << "the rewarded counter is its own";
  // Without the reset the next failure would wait 64 seconds again, not 2.
  sdk->interstitial.loaded(kConfig.interstitialId);
  EXPECT_EQ(delaysAfterFailures(1, sdk->interstitialLoads, sdk->interstitial, kConfig.interstitialId),
            (std::vector<double>{2}));
}

TEST_F(AdsManager, ShowsOnlyWhatIsReadyAndReloadsAfterCloseOrDisplayFailure) {
  _ads_manager& m = startManager();
  m._show_admob_interstitial_Ad();
  m._show_admob_interstitial_Ad();
  EXPECT_TRUE(sdk->shown.empty());
  // The single load is the one from initialisation; asking twice for an ad that is not ready adds
  // none.
  EXPECT_EQ(sdk->interstitialLoads.size(), 1u) << "nothing queued, no load asked";
  sdk->ready.insert(kConfig.interstitialId);
  m._show_admob_interstitial_Ad();
  EXPECT_EQ(sdk->shown, std::vector<std::string>{kConfig.interstitialId});
  sdk->interstitial.hidden(kConfig.interstitialId);
  // No frame runs between the event and this check, so the handler itself must ask for the load.
  EXPECT_EQ(sdk->interstitialLoads.size(), 2u) << "the next one loads at once";
  sdk->interstitial.displayFailed(kConfig.interstitialId, {});
  EXPECT_EQ(sdk->interstitialLoads.size(), 3u);
}

// One run of losing and regaining focus; `viewsBack` says whether both ad views are expected to
// return.
struct FocusCase {
  bool online;
  float timeScale;
  bool viewsBack;
};

class FocusChange : public AdsManager, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusChange, HidesViewsSlowsTimeAndRestores) {
  const FocusCase c = GetParam();
  fo::services::settings().set("network", c.online ? "online" : "offline");
  _ads_manager& m = startManager();
  m._test_banner_small();
  m.test_MediumRectangle();
  engine.setTimeScale(c.timeScale);
  engine.notifyFocus(false);
  // Slowed to nearly nothing, but not to 0.
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.0001f);
  EXPECT_TRUE(sdk->visible.empty());
  engine.notifyFocus(true);
  EXPECT_FLOAT_EQ(engine.timeScale(), c.timeScale);
  EXPECT_EQ(sdk->visible.size(), c.viewsBack ? 2u : 0u);
  // Emptied by hand so that the second round has to show the views again, and what the first round
  // left cannot count.
  sdk->visible.clear();
  engine.notifyFocus(false);
  engine.notifyFocus(true);
  EXPECT_EQ(sdk->visible.size(), c.viewsBack ? 2u : 0u) << "offline forgets both requests";
}

// The case with time scale 0 checks that a game already stopped gets 0 back on focus, not 1.
INSTANTIATE_TEST_SUITE_P(Cases, FocusChange,
                         ::testing::Values(FocusCase{true, 1, true}, FocusCase{true, 0, true},
                                           FocusCase{false, 1, false}));

TEST_F(AdsManager, ADuplicateDestroysItselfAndTheFirstKeepsItsState) {
  _ads_manager& first = startManager();
  // Two failures put the first manager's counter where its next delay is 8; a fresh manager would
  // start at 2, which tells the two apart below.
  EXPECT_EQ(delaysAfterFailures(2, sdk->interstitialLoads, sdk->interstitial, kConfig.interstitialId),
            (std::vector<double>{2, 4}));
  fo::Object& dup = engine.createObject("Ads");
  dup.addComponent<_ads_manager>();
  // Turns false once the object is destroyed, so the check after the frame does not touch a dead
  // object through `dup`.
  const fo::ObjectRef duplicate(&dup);
  step(1);
  EXPECT_FALSE(duplicate) << "destroyed at the end of its first frame";
  EXPECT_EQ(&_ads_manager::Instance(), &first);
  EXPECT_EQ(delaysAfterFailures(1, sdk->interstitialLoads, sdk->interstitial, kConfig.interstitialId),
            (std::vector<double>{8}))
      << "the SDK's handlers still reach the first manager and its counter";
}

TEST_F(AdsManager, InstanceFindsAManagerOrFails) {
  EXPECT_THROW(_ads_manager::Instance(), fo::MissingReference);
  fo::Object& o = engine.createObject("Ads");
  _ads_manager& m = o.addComponent<_ads_manager>();
  // Cleared after the component is added, so Instance() has to find the manager in the engine,
  // here before any frame has run.
  _ads_manager::_instance.reset();
  EXPECT_EQ(&_ads_manager::Instance(), &m);
}

TEST_F(AdsManager, PauseHoldsAllAudio) {
  startManager();
  engine.notifyPause(true);
  EXPECT_TRUE(fo::audio::paused());
  engine.notifyPause(false);
  EXPECT_FALSE(fo::audio::paused());
}

TEST_F(AdsManager, WatchedRewardedVideoHandsOnTheAmounts) {
  int cash = 0, gold = 0;
  _ads_manager::rewardGranted = [&](int c, int g) { cash = c, gold = g; };
  startManager();
  sdk->rewarded.rewardReceived(kConfig.rewardedId, {});
  // The handler is static and refers to this test's locals, so it must be cleared before they go
  // out of scope.
  _ads_manager::rewardGranted = nullptr;
  EXPECT_EQ(cash, 500);
  EXPECT_EQ(gold, 1);
}

}  // namespace
}  // namespace game
