/*
 * Checks how presses, scripted keys and stick axes turn into the hold flags, press flags and move
 * values of a bridge object. Button handlers are called directly and change flags at once, while
 * timed clears and stick readings need frames to pass, so the tests step the clock between a call
 * and its check. Each test builds its own fixture, but RunningMovementFPS::isRunning and
 * gamecontroller::instance are static and outlive it, so a test that sets them must leave them
 * cleared.
 */
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "game/controls/running_movement_fps.h"
#include "game/flow/gamecontroller.h"

namespace game::test {
namespace {

TEST(InputControl, FireIsRefusedWhileReloadIsAskedAndReleaseAlwaysClears) {
  ControlsFixture f;
  f.bridge.ReloadButtonCLicked();
  f.bridge.ShootButtonCLicked(true);
  EXPECT_FALSE(f.bridge.fireHold);
  f.bridge.reloadFalser();
  f.bridge.ShootButtonCLicked(true);
  EXPECT_TRUE(f.bridge.fireHold);
  // Two frames take the press out of its own frame. A release straight after the press would leave
  // fire held, as the next test shows, and the final check would fail for that reason instead.
  f.seconds(2 * ControlsFixture::kDt);
  f.bridge.ReloadButtonCLicked();
  f.bridge.ShootButtonCLicked(false);
  EXPECT_FALSE(f.bridge.fireHold);
}

// A tap shorter than a frame still reaches the gun, whichever order the
// ticks of a frame run in: fire stays held through the next whole frame.
TEST(InputControl, AFireTapWithinOneFrameIsHeldThroughTheNextFrame) {
  ControlsFixture f;
  f.bridge.ShootButtonCLicked(true);
  f.bridge.ShootButtonCLicked(false);
  EXPECT_TRUE(f.bridge.fireHold);
  f.engine.frame(ControlsFixture::kDt);
  EXPECT_FALSE(f.bridge.fireHold) << "the frame after the tap's own frame ends it";
  // This time a whole frame lies between press and release, and fire still has to last until the
  // following frame has run.
  f.bridge.ShootButtonCLicked(true);
  f.engine.frame(ControlsFixture::kDt);
  f.bridge.ShootButtonCLicked(false);
  EXPECT_TRUE(f.bridge.fireHold) << "let go in the next frame: held to that frame's end";
  f.engine.frame(ControlsFixture::kDt);
  EXPECT_FALSE(f.bridge.fireHold);
}

// Taps at 0 s, 1 s and 2 s: each schedules its own clear 2.6 s later, so the
// first tap's clear ends the third tap's request after 0.6 s.
TEST(InputControl, ReloadTapsEachScheduleTheirOwnClear) {
  ControlsFixture f;
  const double t0 = f.now();
  f.bridge.ReloadButtonCLicked();
  EXPECT_TRUE(f.bridge.reloadPress);
  f.seconds(1);
  f.bridge.ReloadButtonCLicked();
  EXPECT_FALSE(f.bridge.reloadPress) << "the second tap toggles it off";
  f.seconds(1);
  f.bridge.ReloadButtonCLicked();
  EXPECT_TRUE(f.bridge.reloadPress);
  // The clock now stands at 2.55 s, just short of the first clear at 2.6 s; the next 0.1 s step
  // takes it to 2.65 s.
  f.seconds(0.55f);
  EXPECT_TRUE(f.bridge.reloadPress) << "at " << f.now() - t0;
  f.seconds(0.1f);
  EXPECT_FALSE(f.bridge.reloadPress) << "the first tap's clear at 2.6 s";
  EXPECT_TRUE(f.bridge.isScheduled("reloadFalser")) << "the others are still pending";
  // The remaining clears are due at 3.6 s and 4.6 s, and this step ends at about 4.65 s, past
  // both.
  f.seconds(2);
  EXPECT_FALSE(f.bridge.isScheduled("reloadFalser")) << "all three clears have run";
}

// The samples at 0.05 s and 0.12 s lie on either side of the 0.1 s limit, with no release sent in
// between.
TEST(InputControl, AJumpPressLastsATenthOfASecondEvenIfHeld) {
  ControlsFixture f;
  f.bridge.JumpButtonCLicked(true);
  f.seconds(0.05f);
  EXPECT_TRUE(f.bridge.jumpHold && f.bridge.jumpPress);
  f.seconds(0.07f);
  EXPECT_FALSE(f.bridge.jumpHold || f.bridge.jumpPress);

  f.bridge.JumpButtonCLicked(true);
  f.bridge.JumpButtonCLicked(false);
  EXPECT_FALSE(f.bridge.jumpHold || f.bridge.jumpPress) << "a release clears at once";
  // The early release does not cancel the scheduled clear, so the wait has to outlast its 0.1 s
  // before the schedule can be empty.
  f.seconds(0.15f);
  EXPECT_FALSE(f.bridge.isScheduled("UnJUmp")) << "and its extra clear has run";
}

TEST(InputControl, LeanIsAToggleWithMutualExclusionAndHighlights) {
  ControlsFixture f;
  fo::Object* l[2] = {&f.engine.createObject("L0"), &f.engine.createObject("L1")};
  fo::Object* r[2] = {&f.engine.createObject("R0"), &f.engine.createObject("R1")};
  f.bridge.leftButton = {l[0], l[1]};
  f.bridge.rightButton = {r[0], r[1]};
  // Reads both lean flags and then the two left and two right highlights, so one comparison also
  // catches a highlight that disagrees with its flag.
  auto state = [&] {
    return std::tuple(f.bridge.leanLeftHold, f.bridge.leanRightHold, l[0]->activeSelf(),
                      l[1]->activeSelf(), r[0]->activeSelf(), r[1]->activeSelf());
  };
  f.bridge.LeanButtonCLicked();
  EXPECT_EQ(state(), std::tuple(true, false, true, true, false, false));
  f.bridge.LeanRightButtonCLicked();
  EXPECT_EQ(state(), std::tuple(false, true, false, false, true, true));
  f.bridge.LeanRightButtonCLicked();
  EXPECT_EQ(state(), std::tuple(false, false, false, false, false, false));
  f.bridge.LeanButtonCLicked();
  f.bridge.LeanButtonCLicked();
  EXPECT_EQ(state(), std::tuple(false, false, false, false, false, false));
}

TEST(InputControl, IndicatorsFollowTheNumberOfTaps) {
  ControlsFixture f;
  fo::Object& c = f.engine.createObject("C");
  fo::Object& z = f.engine.createObject("Z");
  // The same object fills both slots, so flipping each slot's own active state would cancel out.
  // The checks pass only if one tap gives both slots the same value.
  f.bridge.crouchssHold = {&c, &c};
  f.bridge.zoomObjects = {&z, &z};
  f.bridge.CHeckForCrouch();
  f.bridge.CHeckForZoom();
  EXPECT_TRUE(c.activeSelf() && z.activeSelf());
  f.bridge.CHeckForCrouch();
  EXPECT_FALSE(c.activeSelf());
  EXPECT_TRUE(z.activeSelf());
}

// A raw stick length and the length of the move vector it should produce.
struct StickCase {
  float length;
  float expected;
};
class DeadZone : public ::testing::TestWithParam<StickCase> {};

// The two nonzero cases lie on a straight line that reaches zero at length 0.25: (0.625 - 0.25) /
// 0.75 * 2 = 1, and a length of 1 gives 2. The 0.2 case falls below that point.
TEST_P(DeadZone, RescalesSoThatFullDeflectionGivesTwo) {
  ControlsFixture f;
  const StickCase c = GetParam();
  const fo::Vec2 dir = glm::normalize(fo::Vec2{0.6f, 0.8f});
  f.input.setAxis("Joystick Move X", dir.x * c.length);
  f.input.setAxis("Joystick Move Y", dir.y * c.length);
  f.seconds(2 * ControlsFixture::kDt);
  EXPECT_NEAR(glm::length(fo::Vec2{f.bridge.moveX, f.bridge.moveY}), c.expected, 1e-4f);
  // With no movement the ratio below would be 0 / 0. Otherwise it must stay 0.8 / 0.6, which a
  // dead zone applied to each axis separately would bend.
  if (c.expected > 0) {
    EXPECT_NEAR(f.bridge.moveY / f.bridge.moveX, dir.y / dir.x, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DeadZone,
                         ::testing::Values(StickCase{0.2f, 0}, StickCase{0.625f, 1}, StickCase{1.0f, 2}));

TEST(InputControl, KeyboardOppositesCancelAndAddToTheStick) {
  ControlsFixture f;
  // All three keys go down on frame 2 and three frames are run, so the bridge has read them by the
  // time of the checks.
  f.script.atFrame(2, fo::ScriptedInput::buttonDown("Left"))
      .atFrame(2, fo::ScriptedInput::buttonDown("Right"))
      .atFrame(2, fo::ScriptedInput::buttonDown("Forward"));
  f.input.setAxis("Joystick Move X", 1);
  f.seconds(3 * ControlsFixture::kDt);
  EXPECT_EQ(f.bridge.moveXButton, 0);
  EXPECT_EQ(f.bridge.moveYButton, 1);
  // X is 2 from the full stick plus 0 from the cancelled keys; Y is 0 from the stick plus 1 from
  // Forward.
  EXPECT_NEAR(f.bridge.moveX, 2, 1e-4f);
  EXPECT_NEAR(f.bridge.moveY, 1, 1e-4f);
}

TEST(InputControl, PushingTheStickEndsTheOnScreenRun) {
  ControlsFixture f;
  RunningMovementFPS::isRunning = true;
  // 0.2 is under the 0.25 where movement begins and 0.5 is over it, so the run should end on real
  // movement, not on any nonzero axis.
  f.input.setAxis("Joystick Move Y", 0.2f);
  f.seconds(2 * ControlsFixture::kDt);
  EXPECT_TRUE(RunningMovementFPS::isRunning) << "inside the dead zone";
  f.input.setAxis("Joystick Move Y", 0.5f);
  f.seconds(2 * ControlsFixture::kDt);
  EXPECT_FALSE(RunningMovementFPS::isRunning);
}

TEST(InputControl, AfterTheWinButtonsDoNothingButMovementIsStillRead) {
  ControlsFixture f;
  fo::Object& level = f.engine.createObject("Level");
  level.setActive(false);  // the controller's own ticks are not under test
  gamecontroller& gc = level.addComponent<gamecontroller>();
  // The level object is inactive, so the test registers the controller itself. The pointer is
  // static and is reset at the end, before the engine that owns the controller goes away.
  gamecontroller::instance = &gc;
  gc.iswin = true;
  f.input.setAxis("Joystick Move Y", 1);
  f.seconds(2 * ControlsFixture::kDt);

  f.bridge.ShootButtonCLicked(true);
  f.bridge.JumpButtonCLicked(true);
  f.bridge.CrouchButtonCLicked(true);
  f.bridge.ZoomButtonCLicked(true);
  f.bridge.LeanButtonCLicked();
  f.bridge.ReloadButtonCLicked();
  // The flags are read after a frame, so the test accepts a press that is refused at once as well
  // as one that the tick clears.
  f.engine.frame(ControlsFixture::kDt);
  EXPECT_FALSE(f.bridge.fireHold || f.bridge.jumpHold || f.bridge.jumpPress || f.bridge.crouchHold ||
               f.bridge.zoomHold || f.bridge.leanLeftHold || f.bridge.reloadPress);
  EXPECT_NEAR(f.bridge.moveY, 2, 1e-4f) << "the tick recomputes movement after the clear";
  gamecontroller::instance.reset();
}

TEST(InputControl, ARestartClearsFireAndSkipsTheFrame) {
  ControlsFixture f;
  f.controller.restarting = true;
  f.bridge.ShootButtonCLicked(true);
  // A full stick would normally give a moveY of 2, so the 0 expected below shows that the stick
  // was not read.
  f.input.setAxis("Joystick Move Y", 1);
  f.seconds(2 * ControlsFixture::kDt);
  EXPECT_FALSE(f.bridge.fireHold);
  EXPECT_EQ(f.bridge.moveY, 0) << "nothing else is updated";
}

}  // namespace
}  // namespace game::test
