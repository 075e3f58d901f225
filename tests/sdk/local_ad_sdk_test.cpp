/*
 * Drives the local advert SDK and the Analytics event log through their public calls and reads
 * back callbacks, state and file contents. Tests on the Local fixture mostly get an SDK from make,
 * which has already run 40 frames, then request something, step the engine and compare. Time is
 * counted in frames of 1/60 s, so each delay in seconds has to be turned into a frame count that
 * falls clearly before or after it. The settings and the log are tested with no engine.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>

#include "platform/engine/type_info.h"
#include "platform/sdk/analytics.h"
#include "sdk_fixture.h"

namespace fo::sdk::test {
namespace {

// Hears the focus notifications the SDK makes the engine send.
class FocusProbe : public Component {
 public:
  // One entry per notification in order of arrival, so a test checks the number of focus changes
  // as well as their values; false means the focus was lost.
  std::vector<bool> seen;
  static void describe(TypeBuilder<FocusProbe>& t) { t.name("FocusProbe"); }
  void onFocus(bool f) override { seen.push_back(f); }
};

TEST(LocalOptions, OutOfRangeSettingsAreClampedBeforeTheyAreNarrowed) {
  const LocalAdOptions defaults;
  struct Case {
    const char* value;
    uint32_t seed;
    int consent;
    float delay;
  };
  // Each value goes into all three settings at once. A seed that is no whole number from 0 to
  // 4294967295 falls back to its default, while consent is held to 0..2 and the delay to 0..86400
  // seconds. So 4294967296, one past the largest uint32_t, gives the default seed but the upper
  // limit of the other two, and nan leaves all three at their defaults.
  const Case cases[] = {
      {"-5", defaults.seed, 0, 0},
      {"1e300", defaults.seed, 2, 86400},
      {"-1e300", defaults.seed, 0, 0},
      {"4294967296", defaults.seed, 2, 86400},
      {"2.5", defaults.seed, 2, 2.5f},
      {"nan", defaults.seed, defaults.consentDialogState, defaults.loadDelay},
      {"4294967295", 4294967295u, 2, 86400},
  };
  for (const Case& c : cases) {
    services::Settings s;
    for (const char* name : {"ads.local.seed", "ads.local.consent", "ads.local.loadDelay"}) s.set(name, c.value);
    const LocalAdOptions o = LocalAdOptions::fromSettings(s);
    EXPECT_EQ(o.seed, c.seed) << c.value;
    EXPECT_EQ(o.consentDialogState, c.consent) << c.value;
    EXPECT_FLOAT_EQ(o.loadDelay, c.delay) << c.value;
  }
}

TEST_F(Local, AWrongKeyNeverInitialises) {
  LocalAdSdk s(engine, {});
  bool initialised = false;
  s.onInitialized = [&](const SdkConfiguration&) { initialised = true; };
  s.setSdkKey("short");
  s.initialize();
  // Two seconds, three times the 40 frames that make allows for a good key, so a late callback
  // would still be noticed.
  step(120);
  EXPECT_FALSE(initialised);
}

TEST_F(Local, LoadsFailTheSetShareAfterTheDelay) {
  // With a share of 0 or 1 the outcome is certain, whatever the random draw.
  for (float fraction : {0.0f, 1.0f}) {
    auto s = make(fraction);
    int loaded = 0, failed = 0;
    s->interstitial.loaded = [&](const std::string&) { ++loaded; };
    s->interstitial.loadFailed = [&](const std::string&, const AdError&) { ++failed; };
    s->loadInterstitial(kInterstitial);
    // Twenty frames are 0.33 s and forty are 0.67 s, so the 0.5 s delay ends between the two
    // checks.
    step(20);
    EXPECT_EQ(loaded + failed, 0) << "the result takes 0.5 s";
    step(20);
    EXPECT_EQ(loaded, fraction == 0 ? 1 : 0);
    EXPECT_EQ(failed, fraction == 0 ? 0 : 1);
    EXPECT_EQ(s->isInterstitialReady(kInterstitial), fraction == 0);
  }
}

TEST_F(Local, AFullScreenAdvertTakesFocusUntilClosedAndPaysOnlyAWatchedVideo) {
  struct Case {
    const char* what;
    float watched;  // real seconds before the close, of a 5 s video
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"watched to the end", 5.1f, {"displayed", "reward", "hidden"}},
      {"closed early", 4.9f, {"displayed", "hidden"}},
  };
  for (const Case& c : cases) {
    // No load fails and none has to wait, so a single frame is enough for the advert to become
    // ready.
    auto s = make(0, 0);
    FocusProbe& probe = engine.createObject("Probe").addComponent<FocusProbe>();
    std::vector<std::string> events;
    s->rewarded.displayed = [&](const std::string&) { events.push_back("displayed"); };
    s->rewarded.rewardReceived = [&](const std::string&, const AdReward&) { events.push_back("reward"); };
    s->rewarded.hidden = [&](const std::string&) { events.push_back("hidden"); };
    s->loadRewarded(kRewarded);
    step(1);
    ASSERT_TRUE(s->isRewardedReady(kRewarded));
    s->showRewarded(kRewarded);
    EXPECT_EQ(s->fullScreen().kind, LocalAdSdk::FullScreenKind::Rewarded);
    EXPECT_TRUE(probe.seen.empty()) << "the focus goes on the next frame, as with a system SDK";
    step(1);
    EXPECT_EQ(probe.seen, std::vector<bool>{false});
    // One frame has already run since the show, so it is taken off. The totals come to 306 frames
    // for 5.1 s and 294 for 4.9 s, either side of the 300 that a 5 s video lasts.
    stepSeconds(c.watched - 1.0f / 60);
    s->closeFullScreen();
    step(1);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true})) << c.what;
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_FALSE(s->isRewardedReady(kRewarded)) << "a shown advert is used up";
    EXPECT_EQ(engine.findByName("AdOverlay", true), nullptr) << "with no UI system the SDK only keeps state";
    // The engine is shared by both cases, so the first probe would otherwise live on into the
    // second.
    engine.destroy(&probe.object());
  }
}

TEST_F(Local, ViewsAndConsent) {
  auto s = make(0, 0);
  std::string loaded;
  s->onBannerLoaded = [&](const std::string& id) { loaded = id; };
  s->createBanner(kBanner, ViewPosition::TopLeft);
  s->createMRec(kMRec, ViewPosition::BottomLeft);
  step(1);
  EXPECT_EQ(loaded, kBanner);
  // Creating a view does not show it, and showing one must leave the other hidden.
  s->showMRec(kMRec);
  EXPECT_TRUE(s->views().at(kMRec).shown());
  EXPECT_FALSE(s->views().at(kBanner).shown());
  s->showConsentDialog();
  EXPECT_TRUE(s->consentDialogVisible());
}

TEST(Analytics, AppendsEventsAfterInitialisation) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "analytics-test.log";
  // Events are appended, so a log left by an earlier run would put its old lines first.
  std::filesystem::remove(file);
  Analytics a;
  a.setFile(file.string());
  a.event("ignored_before_init");
  a.initialize();
  a.event("level_complete");
  std::ifstream in(file);
  std::string l1, l2, extra;
  std::getline(in, l1);
  std::getline(in, l2);
  EXPECT_NE(l1.find(" session_start"), std::string::npos);
  EXPECT_NE(l2.find(" level_complete"), std::string::npos);
  // Failing to read a third line proves that the event sent before initialize was dropped;
  // session_start comes from initialize itself.
  EXPECT_FALSE(std::getline(in, extra));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace fo::sdk::test
