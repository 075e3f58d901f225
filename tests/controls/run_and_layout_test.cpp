/*
 * Checks the timed run with its gauge, and the switch between two layouts of the touch controls.
 * The run tests start a run through IsRuning and step whole frames, comparing gauge fill and
 * distance along z with the elapsed time. The layout test fills both sets of controls with plain
 * objects and checks which set is active and where the map sits. RunningMovementFPS::isRunning and
 * ButtonCustomisation::isLeftSide are static, so each test sets the one it uses before relying on
 * it.
 */
#include <gtest/gtest.h>

#include "game/controls/button_customisation.h"
#include "game/controls/running_movement_fps.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Members are built in declaration order, so the engine must stay first: the objects after it are
// created through it.
struct RunFixture {
  fo::Engine engine;
  fo::Object& player = engine.createObject("Player");
  fo::Image& gauge = engine.createObject("Gauge").addComponent<fo::Image>();
  fo::Image& gauge1 = engine.createObject("Gauge1").addComponent<fo::Image>();
  RunningMovementFPS& run = player.addComponent<RunningMovementFPS>();

  RunFixture() {
    run.pressedButton = &gauge;
    run.pressedButton1 = &gauge1;
    run.source = &engine.createObject("Sound").addComponent<fo::AudioSource>();
    RunningMovementFPS::isRunning = false;
    // The first frame runs after the gauges and the sound are assigned, so the component starts
    // with its references in place.
    engine.frame(kDt);
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame count; plain truncation could drop a frame when the
    // division lands just under a whole number.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.frame(kDt);
  }
};

// The gauge drains by 1/10 a second while the player moves 5 units a second, so 5 s leaves it half
// full. It refills by 1/6 a second: 15.85 s after the start it is still just short of full, and at
// 16.15 s it has passed the 16 s mark.
TEST(RunningMovementFPS, AFullGaugeRunsTenSecondsOverFiftyUnitsAndRefillsInSix) {
  RunFixture f;
  EXPECT_FALSE(f.gauge.object().activeSelf()) << "hidden at start";
  f.run.IsRuning();
  f.seconds(5);
  EXPECT_TRUE(RunningMovementFPS::isRunning);
  EXPECT_TRUE(f.gauge.object().activeSelf() && f.gauge1.object().activeSelf());
  EXPECT_NEAR(f.gauge.fillAmount(), 0.5f, 0.01f);
  f.seconds(5.05f);
  EXPECT_FALSE(RunningMovementFPS::isRunning);
  // One frame covers 5 / 60, about 0.08 units, so the tolerance allows for a run that ends a frame
  // or two off.
  EXPECT_NEAR(f.player.transform().position().z, 50, 0.2f);
  EXPECT_NEAR(f.gauge1.fillAmount(), f.gauge.fillAmount(), 1e-6f) << "the mirror follows";

  f.seconds(5.8f);
  EXPECT_LT(f.gauge.fillAmount(), 1);
  EXPECT_TRUE(f.gauge.object().activeSelf());
  f.seconds(0.3f);
  EXPECT_FLOAT_EQ(f.gauge.fillAmount(), 1);
  EXPECT_FALSE(f.gauge.object().activeSelf()) << "a full gauge hides again";
  EXPECT_NEAR(f.player.transform().position().z, 50, 0.2f) << "no movement while refilling";
}

TEST(RunningMovementFPS, TappingRunOnAnEmptyGaugeEndsAtOnceWithoutMoving) {
  RunFixture f;
  f.gauge.setFillAmount(0);
  f.gauge1.setFillAmount(0);
  f.run.IsRuning();
  f.engine.frame(kDt);
  EXPECT_FALSE(RunningMovementFPS::isRunning);
  EXPECT_EQ(f.player.transform().position().z, 0);
  EXPECT_GT(f.gauge.fillAmount(), 0) << "refilling starts in the same tick";
}

TEST(RunningMovementFPS, NothingMovesAtTimeScaleZero) {
  RunFixture f;
  f.run.IsRuning();
  f.engine.setTimeScale(0);
  f.seconds(1);
  EXPECT_EQ(f.player.transform().position().z, 0);
  EXPECT_FLOAT_EQ(f.gauge.fillAmount(), 1);
  // The flag is static and this run was never used up, so it is cleared by hand to keep it from
  // reaching another test.
  RunningMovementFPS::isRunning = false;
}

TEST(ButtonCustomisation, SwitchingTwiceReturnsEverythingToTheFirstLayout) {
  fo::Engine engine;
  fo::Object& canvas = engine.createObject("Canvas");
  fo::UiRect& map = engine.createObject("Map").addComponent<fo::UiRect>();
  ButtonCustomisation& b = canvas.addComponent<ButtonCustomisation>();
  std::vector<fo::Object*> a, bb;
  // Both lists name the twelve controls in the same order, so a[i] and bb[i] are the two versions
  // of one control.
  for (fo::ObjectRef* f : {&b.joystick, &b.pauseButton, &b.fireButton, &b.zoomButton, &b.jumpButton,
                           &b.crouchButton, &b.leftBullets, &b.runBullets, &b.reloadButton,
                           &b.leftLeanButton, &b.rightLeanButton, &b.nextGunButton}) {
    a.push_back(&engine.createObject("A"));
    *f = a.back();
  }
  for (fo::ObjectRef* f : {&b.joystick1, &b.pauseButton1, &b.fireButton1, &b.zoomButton1,
                           &b.jumpButton1, &b.crouchButton1, &b.leftBullets1, &b.runBullets1,
                           &b.reloadButton1, &b.leftLeanButton1, &b.rightLeanButton1,
                           &b.nextGunButton1}) {
    bb.push_back(&engine.createObject("B"));
    *f = bb.back();
  }
  b.miniMap = &map;
  b.mapPos = {40, -60};
  b.mapPos1 = {-40, -60};
  // Set before the first frame, so that the component starts in the first layout whatever an
  // earlier test left behind.
  ButtonCustomisation::isLeftSide = true;
  engine.frame(kDt);
  // True only when the whole of one set is active and the whole of the other is not. A
  // half-switched layout therefore fails for either argument.
  auto shows = [&](bool layoutA) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i]->activeSelf() != layoutA || bb[i]->activeSelf() == layoutA) return false;
    }
    return true;
  };
  EXPECT_TRUE(shows(true));
  // Kept from the first layout so that the switch back can be compared with what was really on
  // screen.
  const fo::Vec2 pos = map.anchoredPosition(), mn = map.anchorMin(), mx = map.anchorMax();
  EXPECT_EQ(pos, b.mapPos);

  // No frame is run after the call, so the switch has to take effect within it.
  b.SetLeftHandUI(false);
  EXPECT_TRUE(shows(false));
  EXPECT_EQ(map.anchoredPosition(), b.mapPos1);
  EXPECT_EQ(map.anchorMin(), fo::Vec2(0.78f, 0.73f));
  EXPECT_EQ(map.anchorMax(), fo::Vec2(1, 1));

  b.SetLeftHandUI(true);
  EXPECT_TRUE(shows(true));
  EXPECT_EQ(map.anchoredPosition(), pos);
  EXPECT_EQ(map.anchorMin(), mn);
  EXPECT_EQ(map.anchorMax(), mx);
  // The comparisons above would accept any starting anchor as long as it came back; this fixes its
  // actual value.
  EXPECT_EQ(mn, fo::Vec2(-0.02f, 0.67f));
}

}  // namespace
}  // namespace game::test
