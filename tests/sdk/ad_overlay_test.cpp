/*
 * Drives the local ad SDK's on-screen overlay as a player would, with scripted clicks and keys on
 * an engine that has input and UI. The tests ask the SDK for an ad or view, step the engine so
 * that the overlay follows, then check the objects on screen and, for full-screen ads, the SDK's
 * callbacks. The fixture finds objects by path and queues events for the frames it is about to
 * run, so its click and press helpers step the engine themselves. Tests with a full-screen ad set
 * the game's time scale to 0, so their waits must pass in real time.
 */
#include <filesystem>
#include <fstream>

#include "platform/engine/scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "sdk_fixture.h"

namespace fo::sdk::test {
namespace {

using S = ScriptedInput;
constexpr const char* kPanel = "AdOverlay/FullScreen";
constexpr const char* kClose = "AdOverlay/FullScreen/Close";

// The SDK on an engine with input and UI in a 1280x720 window, so it draws,
// and scripted input to press its buttons and keys.
class Overlay : public Local {
 protected:
  Object* find(const std::string& path) { return engine.findByName(path, true); }
  bool shown(const std::string& path) {
    Object* o = find(path);
    // A missing object counts as not shown, just like an inactive one, because the overlay does
    // not exist until there is something to show. A false result therefore does not prove that the
    // object was made.
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    Object* o = find(path);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    // The placeholder turns a missing object or Text into a readable mismatch instead of a null
    // access.
    return t ? t->text() : "<no text>";
  }
  // A left click in the middle of the object's rectangle, in the next frame.
  void click(const std::string& path) {
    Object* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    const Vec2 at = o->getComponent<UiRect>()->rect().center();
    // Press and release both fall in the coming frame, so the single step delivers the whole
    // click. At frame count 10 both are queued for frame 11.
    const uint64_t next = engine.time().frameCount + 1;
    script.atFrame(next, S::mouseDown(1, at)).atFrame(next, S::mouseUp(1, at));
    step(1);
  }
  void press(const char* key) {
    const uint64_t next = engine.time().frameCount + 1;
    // The release comes one frame after the press, hence two steps: at frame count 10 the key goes
    // down in 11 and up in 12. A single step would leave the release queued for whatever the test
    // does next.
    script.atFrame(next, S::keyDown(key)).atFrame(next + 1, S::keyUp(key));
    step(2);
  }
  void showInterstitial() {
    sdk->loadInterstitial(kInterstitial);
    step(1);
    sdk->showInterstitial(kInterstitial);
    step(1);
    // Nothing here sets the scale back to 1, so a second ad in the same test loads and shows with
    // game time already stopped.
    engine.setTimeScale(0);  // what the game does on the focus loss
  }

  // Declaration order matters: ui and script take a reference to input, so it must come first. The
  // SDK is last and so is destroyed first, while the input and UI are still there.
  InputSystem input{engine};
  UiSystem ui{engine, input};
  ScriptedInput script{engine, input};
  std::unique_ptr<LocalAdSdk> sdk = make(0, 0);
};

TEST_F(Overlay, InterstitialCoversTheGameUntilItsCloseButtonIsClicked) {
  // The game's own UI, catching every press it is given.
  Object& game = engine.createObject("GameUi");
  // This canvas competes for the same clicks, so the close button works below only if the overlay
  // gets the press ahead of it.
  game.addComponent<Canvas>().sortOrder = 100;
  game.addComponent<Image>();
  int hidden = 0;
  sdk->interstitial.hidden = [&](const std::string&) { ++hidden; };
  step(1);
  EXPECT_EQ(find("AdOverlay"), nullptr) << "made only when there is something to show";

  showInterstitial();
  EXPECT_TRUE(shown(kPanel));
  EXPECT_EQ(text("AdOverlay/FullScreen/Title"), "Advertisement");
  EXPECT_FALSE(shown("AdOverlay/FullScreen/Countdown")) << "only a rewarded video counts down";
  EXPECT_FALSE(shown(kClose)) << "the close button waits a second";
  stepSeconds(1);
  ASSERT_TRUE(shown(kClose)) << "in real time, with the game's time stopped";
  click(kClose);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(shown(kPanel));
  EXPECT_EQ(sdk->fullScreen().kind, LocalAdSdk::FullScreenKind::None);
  // More frames after the close show that the hidden callback does not fire again.
  step(30);
  EXPECT_EQ(hidden, 1);
}

TEST_F(Overlay, RewardedVideoCanCloseOnlyAfterItsCountdownInRealTime) {
  std::vector<std::string> events;
  sdk->rewarded.rewardReceived = [&](const std::string&, const AdReward&) { events.push_back("reward"); };
  sdk->rewarded.hidden = [&](const std::string&) { events.push_back("hidden"); };
  sdk->loadRewarded(kRewarded);
  step(1);
  sdk->showRewarded(kRewarded);
  step(1);
  engine.setTimeScale(0);
  // Read after time has stopped, so the exact comparison at the end holds only if no game time was
  // added during the countdown.
  const double gameTime = engine.time().gameTime;
  EXPECT_EQ(text("AdOverlay/FullScreen/Title"), "Rewarded video");
  EXPECT_EQ(text("AdOverlay/FullScreen/Countdown"), "Reward in 5 s");

  // About 0.15 s of the 5 s is left, and the label still says 1, so it rounds up. The margin also
  // has to cover the two frames press runs before the next check; the further 0.2 s then takes the
  // total past 5 s.
  stepSeconds(4.85f);
  EXPECT_EQ(text("AdOverlay/FullScreen/Countdown"), "Reward in 1 s");
  EXPECT_FALSE(shown(kClose));
  press("escape");
  EXPECT_TRUE(shown(kPanel)) << "a key cannot skip the video either";

  stepSeconds(0.2f);
  ASSERT_TRUE(shown(kClose));
  EXPECT_EQ(text("AdOverlay/FullScreen/Countdown"), "Reward earned");
  EXPECT_EQ(engine.time().gameTime, gameTime) << "the countdown ran on real time alone";
  click(kClose);
  // One list for both callbacks checks their order as well as their number: the reward comes
  // before the ad is hidden.
  EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
  EXPECT_FALSE(shown(kPanel));
}

TEST_F(Overlay, EscapeOrEnterClosesOnceTheCloseButtonShows) {
  for (const char* key : {"escape", "return"}) {
    int hidden = 0;
    // Set again each round because the callback refers to that round's own counter.
    sdk->interstitial.hidden = [&](const std::string&) { ++hidden; };
    showInterstitial();
    press(key);
    EXPECT_EQ(hidden, 0) << key << " before the close button shows";
    stepSeconds(1);
    press(key);
    EXPECT_EQ(hidden, 1) << key;
    EXPECT_FALSE(shown(kPanel)) << key;
  }
}

TEST_F(Overlay, ViewsDrawAtTheirPositionsWhileShown) {
  struct Case {
    bool banner;
    ViewPosition at;
    const char* object;
    ui::ScreenRect rect;  // window pixels
  };
  // In the 1280x720 window the centred banner starts at (1280 - 320) / 2 = 480 and 720 - 50 = 670;
  // the rectangle on the right starts at 1280 - 300 = 980.
  const Case cases[] = {
      {true, ViewPosition::BottomCenter, "AdOverlay/Views/Banner", {480, 670, 320, 50}},
      {false, ViewPosition::TopRight, "AdOverlay/Views/MediumRectangle", {980, 0, 300, 250}},
  };
  const Color blue{0.1f, 0.2f, 0.9f, 1};
  for (const Case& c : cases) {
    const std::string& id = c.banner ? kBanner : kMRec;
    if (c.banner) {
      sdk->createBanner(id, c.at);
      sdk->setBannerBackgroundColor(id, blue);
      sdk->showBanner(id);
    } else {
      sdk->createMRec(id, c.at);
      sdk->showMRec(id);
    }
    step(1);
    ASSERT_TRUE(shown(c.object)) << c.object;
    const ui::ScreenRect r = find(c.object)->getComponent<UiRect>()->rect();
    // Compared as vectors so that a failure prints all four numbers together.
    EXPECT_EQ((std::vector<float>{r.x, r.y, r.w, r.h}), (std::vector<float>{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
        << c.object;
    if (c.banner) {
      EXPECT_EQ(find(c.object)->getComponent<Image>()->color(), blue) << "the game's background colour";
    }
    c.banner ? sdk->hideBanner(id) : sdk->hideMRec(id);
    step(1);
    EXPECT_FALSE(shown(c.object)) << c.object;
  }
}

TEST_F(Overlay, ConsentDialogClosesOnAccept) {
  sdk->showConsentDialog();
  step(1);
  ASSERT_TRUE(shown("AdOverlay/Consent"));
  click("AdOverlay/Consent/Accept");
  // The SDK's state and the object on screen are checked separately; both must have changed within
  // the one frame that click runs.
  EXPECT_FALSE(sdk->consentDialogVisible());
  EXPECT_FALSE(shown("AdOverlay/Consent"));
}

TEST_F(Overlay, OverlayOutlivesSceneLoadsButNotItsSdk) {
  sdk->createBanner(kBanner, ViewPosition::TopLeft);
  sdk->showBanner(kBanner);
  step(1);
  // A reference that can be asked whether its object still exists; a raw pointer could not be
  // tested after the object is destroyed.
  const ObjectRef overlay = find("AdOverlay")->ref();
  const auto scene = std::filesystem::path(::testing::TempDir()) / "ad_overlay_scene.json";
  std::ofstream(scene) << R"({"objects": [{"name": "Level"}]})";
  ASSERT_TRUE(engine.scenes().loadSceneFileNow(scene.string()).empty());
  step(1);
  EXPECT_TRUE(overlay.get());
  EXPECT_TRUE(shown("AdOverlay/Views/Banner"));
  EXPECT_EQ(engine.findComponents<AdOverlay>(true).size(), 1u) << "no second overlay after the load";

  // Only the SDK goes here while the engine lives on, so the overlay has to be removed by the
  // SDK's end and not by engine teardown.
  sdk.reset();
  step(1);
  EXPECT_FALSE(overlay.get()) << "its buttons would call a gone SDK";
  std::filesystem::remove(scene);
}

TEST_F(Overlay, NoTextOrObjectNameShowsAnAdUnitId) {
  const std::string ids[] = {kInterstitial, kBanner, kRewarded, kMRec};
  auto expectNoId = [&](const char* when) {
    // Walks the whole overlay tree with an explicit stack, starting from its root, so objects
    // added to the overlay later are covered without listing their paths.
    std::vector<Object*> open{find("AdOverlay")};
    ASSERT_NE(open.front(), nullptr);
    while (!open.empty()) {
      Object* o = open.back();
      open.pop_back();
      open.insert(open.end(), o->children().begin(), o->children().end());
      const Text* t = o->getComponent<Text>();
      for (const std::string& id : ids) {
        EXPECT_EQ(o->name().find(id), std::string::npos) << when << ": " << o->path();
        if (t) {
          EXPECT_EQ(t->text().find(id), std::string::npos) << when << ": " << o->path();
        }
      }
    }
  };
  // Everything that can be up together is shown before the first walk. The two full-screen ads
  // share one panel, so the interstitial is closed before the rewarded video is shown and walked
  // in turn.
  sdk->createBanner(kBanner, ViewPosition::TopCenter);
  sdk->createMRec(kMRec, ViewPosition::Centered);
  sdk->showBanner(kBanner);
  sdk->showMRec(kMRec);
  sdk->showConsentDialog();
  showInterstitial();
  expectNoId("interstitial");
  sdk->closeFullScreen();
  sdk->loadRewarded(kRewarded);
  step(1);
  sdk->showRewarded(kRewarded);
  step(1);
  expectNoId("rewarded");
}

}  // namespace
}  // namespace fo::sdk::test
