/*
 * Checks how physics steps, scheduled calls and routines follow game time, which is frame time
 * multiplied by the time scale. Tests add a Timed or Recorder component to a fresh engine, start
 * something on it, step a set number of frames at 60 Hz and read the counters. Several stop one
 * frame short of a due time and then take one more step, so frame counts are exact on purpose. The
 * remaining tests cover what ends a call or a routine: cancelling, stopping, destroying,
 * deactivating or throwing.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace fo::test {
namespace {

// Counts its scheduled calls and runs routines the tests start.
class Timed : public Component {
 public:
  int beeps = 0;
  std::vector<double> stamps;
  static void describe(TypeBuilder<Timed>& t) { t.name("Timed").op("Beep", &Timed::Beep); }
  void Beep() {
    ++beeps;
    stamps.push_back(engine().time().gameTime);
  }
  // Progress is 1 as soon as the routine starts, 2 after 1 s of game time and 3 after 2 s. The int
  // must stay alive as long as the routine does.
  Routine Steps(int* progress) {
    *progress = 1;
    co_await wait(1.0f);
    *progress = 2;
    co_await wait(1.0f);
    *progress = 3;
  }
  Routine Forever(int* counter) {
    for (;;) {
      ++*counter;
      co_await nextFrame();
    }
  }
  // Waits first so that the exception is thrown while the engine resumes the routine during a
  // frame, not inside startRoutine.
  Routine Throws() {
    co_await wait(0.1f);
    throw std::runtime_error("routine failed");
  }
};

struct ScaleCase {
  float scale;
  int frames;  // at 60 Hz
  // Frames / 60 * scale / 0.02. For 600 frames at scale 0.1 that is 10 s of real time, 1 s of game
  // time and so 50 steps.
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedSteps, FollowGameTime) {
  const ScaleCase c = GetParam();
  Engine e;
  e.setFixedStep(0.02f);
  e.setTimeScale(c.scale);
  Recorder& r = e.createObject("A").addComponent<Recorder>();
  stepFrames(e, c.frames);
  EXPECT_EQ(r.physicsTicks, c.expectedSteps);
  EXPECT_EQ(r.ticks, c.frames) << "frame ticks do not depend on the time scale";
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(ScaleCase{1.0f, 60, 50}, ScaleCase{1.0f, 600, 500},
                                           ScaleCase{0.1f, 600, 50}, ScaleCase{0.0f, 600, 0}));

TEST(FixedSteps, AHitchIsCappedNotCaughtUp) {
  Engine e;
  e.setFixedStep(0.02f);
  Recorder& r = e.createObject("A").addComponent<Recorder>();
  e.frame(5.0f);  // a five-second stall
  // A stall of 5 s owes 250 steps of 0.02 s; the frame runs just the allowed maximum.
  EXPECT_EQ(r.physicsTicks, e.time().maxStepsPerFrame);
  stepFrames(e, 60);
  // One more second owes 50 steps, and the extra 1 allows for a remainder left in the accumulator.
  // Stalled time carried over would go beyond this.
  EXPECT_LE(r.physicsTicks, e.time().maxStepsPerFrame + 51) << "the excess was dropped";
}

TEST(FixedSteps, DeltaInsideAStepIsTheStep) {
  Engine e;
  e.setFixedStep(0.005f);
  struct Probe : Component {
    static void describe(TypeBuilder<Probe>& t) { t.name("Probe"); }
    float seen = 0;
    // Reads delta from inside the step, where it must be the fixed step; once the frame is over,
    // the same call gives the frame time again.
    void onPhysicsTick() override { seen = engine().delta(); }
  };
  Probe& p = e.createObject("P").addComponent<Probe>();
  stepFrames(e, 2);
  EXPECT_FLOAT_EQ(p.seen, 0.005f);
  EXPECT_FLOAT_EQ(e.delta(), 1.0f / 60.0f);
}

struct TimerCase {
  float scale;
  // 60 / scale: at scale 0.1 a frame adds 1/600 s of game time, so 1 s takes 600 frames; at scale
  // 2 it takes 30.
  int framesUntilDue;  // the 1 s call has not run after framesUntilDue - 1 frames
};

class ScheduledCalls : public ::testing::TestWithParam<TimerCase> {};

// Puts a scheduled call and a routine's wait on the same due time, so both must come due in the
// same frame. Summed frame times that fell just short of 1 s would make them a frame late and fail
// here.
TEST_P(ScheduledCalls, RunOnGameTime) {
  Engine e;
  e.setTimeScale(GetParam().scale);
  Timed& t = e.createObject("T").addComponent<Timed>();
  t.schedule("Beep", 1.0f);
  int progress = 0;
  t.startRoutine("Steps", t.Steps(&progress));
  EXPECT_EQ(progress, 1) << "a routine runs to its first wait at once";
  stepFrames(e, GetParam().framesUntilDue - 1);
  EXPECT_EQ(t.beeps, 0);
  EXPECT_EQ(progress, 1);
  stepFrames(e, 1);
  EXPECT_EQ(t.beeps, 1);
  EXPECT_EQ(progress, 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScheduledCalls,
                         ::testing::Values(TimerCase{1.0f, 60}, TimerCase{0.1f, 600}, TimerCase{2.0f, 30}));

TEST(ScheduledCalls, StopAtTimeScaleZero) {
  Engine e;
  Timed& t = e.createObject("T").addComponent<Timed>();
  int progress = 0;
  t.schedule("Beep", 0.5f);
  t.startRoutine("Steps", t.Steps(&progress));
  e.setTimeScale(0);
  // 100 s of real time, far beyond both waits, yet no game time passes.
  stepFrames(e, 6000);
  EXPECT_EQ(t.beeps, 0);
  EXPECT_EQ(progress, 1);
  e.setTimeScale(1);
  // 31 frames are about 0.517 s, just past the 0.5 s delay, which still has its full length to
  // run.
  stepFrames(e, 31);
  EXPECT_EQ(t.beeps, 1);
}

TEST(ScheduledCalls, RepeatsAddCancelRemovesAllOfTheName) {
  Engine e;
  Timed& t = e.createObject("T").addComponent<Timed>();
  t.schedule("Beep", 0.5f);
  t.schedule("Beep", 0.5f);
  // Still waiting when the first two have run, so that cancel has something to remove; the 60
  // further frames would otherwise bring a third beep.
  t.schedule("Beep", 1.0f);
  EXPECT_TRUE(t.isScheduled("Beep"));
  stepFrames(e, 31);
  EXPECT_EQ(t.beeps, 2) << "scheduling a name again adds a call";
  t.cancel("Beep");
  EXPECT_FALSE(t.isScheduled("Beep"));
  stepFrames(e, 60);
  EXPECT_EQ(t.beeps, 2);
  t.schedule("Beep", 0.1f);  // a fresh call after a cancel still runs
  stepFrames(e, 7);
  EXPECT_EQ(t.beeps, 3);
}

TEST(ScheduledCalls, RepeatingCallsKeepTheirInterval) {
  Engine e;
  Timed& t = e.createObject("T").addComponent<Timed>();
  // The first number is the delay to the first call, the second the time between calls.
  t.scheduleRepeating("Beep", 0.5f, 0.25f);
  stepFrames(e, 60);  // 1 s: due at 0.5, 0.75, 1.0
  EXPECT_EQ(t.beeps, 3);
  t.cancel("Beep");
  stepFrames(e, 60);
  EXPECT_EQ(t.beeps, 3);
}

TEST(ScheduledCalls, DieWithTheirComponent) {
  Engine e;
  Object& o = e.createObject("T");
  Timed& t = o.addComponent<Timed>();
  int progress = 0;
  t.schedule("Beep", 0.1f);
  t.startRoutine("Steps", t.Steps(&progress));
  // From here on `t` must not be used; the checks read the local int and the engine's own counts.
  // 200 frames go past the beep and both waits of Steps.
  e.destroy(&o);
  stepFrames(e, 200);
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(e.scheduler().pendingCount(), 0u) << "the stale call was dropped when due";
  EXPECT_EQ(e.routines().count(), 0u);
}

TEST(Routines, StopByNameAndNextFrameWaits) {
  Engine e;
  Timed& t = e.createObject("T").addComponent<Timed>();
  int counter = 0;
  t.startRoutine("Loop", t.Forever(&counter));
  EXPECT_EQ(counter, 1);
  EXPECT_TRUE(t.isRoutineRunning("Loop"));
  stepFrames(e, 3);
  EXPECT_EQ(counter, 4) << "one step per frame, not in the frame it started";
  t.stopRoutine("Loop");
  EXPECT_FALSE(t.isRoutineRunning("Loop"));
  stepFrames(e, 3);
  EXPECT_EQ(counter, 4);
}

TEST(Routines, DeactivatingTheObjectEndsThem) {
  Engine e;
  Object& o = e.createObject("T");
  Timed& t = o.addComponent<Timed>();
  int counter = 0;
  t.startRoutine("Loop", t.Forever(&counter));
  // Deactivating ends the routine for good and does not pause it: it is no longer running
  // afterwards.
  o.setActive(false);
  stepFrames(e, 3);
  EXPECT_EQ(counter, 1);
  EXPECT_FALSE(t.isRoutineRunning("Loop"));
}

TEST(Routines, AFailureEndsOnlyThatRoutine) {
  Engine e;
  std::vector<std::string> logged;
  auto old = log::setSink([&](log::Level, std::string_view m) { logged.emplace_back(m); });
  Timed& t = e.createObject("T").addComponent<Timed>();
  int counter = 0;
  t.startRoutine("Bad", t.Throws());
  t.startRoutine("Loop", t.Forever(&counter));
  // A third of a second, well past the 0.1 s wait, so the throw has happened and Loop has had
  // frames to go on after it.
  stepFrames(e, 20);
  log::setSink(old);
  EXPECT_FALSE(t.isRoutineRunning("Bad"));
  EXPECT_TRUE(t.isRoutineRunning("Loop"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("routine Bad"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace fo::test
