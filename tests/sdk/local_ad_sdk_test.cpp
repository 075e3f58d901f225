#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>

#include "platform/engine/type_info.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_ad_sdk.h"

namespace fo::sdk {
namespace {

// Hears the focus notifications the SDK makes the engine send.
class FocusProbe : public Component {
 public:
  std::vector<bool> seen;
  static void describe(TypeBuilder<FocusProbe>& t) { t.name("FocusProbe"); }
  void onFocus(bool f) override { seen.push_back(f); }
};

struct Local : ::testing::Test {
  Engine engine;
  void step(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
  }
  std::unique_ptr<LocalAdSdk> make(float failFraction, float delay = 0.5f) {
    auto s = std::make_unique<LocalAdSdk>(engine, LocalAdOptions{failFraction, delay, 1, 7});
    s->setSdkKey(std::string(86, 'k'));
    s->initialize();
    step(40);
    return s;
  }
};

TEST_F(Local, AWrongKeyNeverInitialises) {
  LocalAdSdk s(engine, {});
  bool initialised = false;
  s.onInitialized = [&](const SdkConfiguration&) { initialised = true; };
  s.setSdkKey("short");
  s.initialize();
  step(120);
  EXPECT_FALSE(initialised);
}

TEST_F(Local, LoadsFailTheSetShareAfterTheDelay) {
  for (float fraction : {0.0f, 1.0f}) {
    auto s = make(fraction);
    int loaded = 0, failed = 0;
    s->interstitial.loaded = [&](const std::string&) { ++loaded; };
    s->interstitial.loadFailed = [&](const std::string&, const AdError&) { ++failed; };
    s->loadInterstitial("00000000000000aa");
    step(20);
    EXPECT_EQ(loaded + failed, 0) << "the result takes 0.5 s";
    step(20);
    EXPECT_EQ(loaded, fraction == 0 ? 1 : 0);
    EXPECT_EQ(failed, fraction == 0 ? 0 : 1);
    EXPECT_EQ(s->isInterstitialReady("00000000000000aa"), fraction == 0);
  }
}

TEST_F(Local, AFullScreenAdvertTakesFocusUntilClosedAndPaysItsReward) {
  auto s = make(0, 0);
  FocusProbe& probe = engine.createObject("Probe").addComponent<FocusProbe>();
  std::vector<std::string> events;
  s->rewarded.displayed = [&](const std::string&) { events.push_back("displayed"); };
  s->rewarded.rewardReceived = [&](const std::string&, const AdReward&) { events.push_back("reward"); };
  s->rewarded.hidden = [&](const std::string&) { events.push_back("hidden"); };
  s->loadRewarded("00000000000000cc");
  step(1);
  ASSERT_TRUE(s->isRewardedReady("00000000000000cc"));
  s->showRewarded("00000000000000cc");
  EXPECT_EQ(s->fullScreen().kind, LocalAdSdk::FullScreenKind::Rewarded);
  EXPECT_TRUE(probe.seen.empty()) << "the focus goes on the next frame, as with a system SDK";
  step(1);
  EXPECT_EQ(probe.seen, std::vector<bool>{false});
  s->closeFullScreen();
  step(1);
  EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
  EXPECT_EQ(events, (std::vector<std::string>{"displayed", "reward", "hidden"}));
  EXPECT_FALSE(s->isRewardedReady("00000000000000cc")) << "a shown advert is used up";
}

TEST_F(Local, ViewsAndConsent) {
  auto s = make(0, 0);
  std::string loaded;
  s->onBannerLoaded = [&](const std::string& id) { loaded = id; };
  s->createBanner("00000000000000bb", ViewPosition::TopLeft);
  s->createMRec("00000000000000dd", ViewPosition::BottomLeft);
  step(1);
  EXPECT_EQ(loaded, "00000000000000bb");
  s->showMRec("00000000000000dd");
  EXPECT_TRUE(s->view("00000000000000dd")->visible);
  EXPECT_FALSE(s->view("00000000000000bb")->visible);
  const ScreenRect r = LocalAdSdk::viewRect(false, ViewPosition::BottomLeft, 1280, 720);
  EXPECT_EQ(r.y + r.h, 720);
  EXPECT_EQ(r.x, 0);
  s->showConsentDialog();
  EXPECT_TRUE(s->consentDialogVisible());
}

TEST(Analytics, AppendsEventsAfterInitialisation) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "analytics-test.log";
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
  EXPECT_FALSE(std::getline(in, extra));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace fo::sdk
