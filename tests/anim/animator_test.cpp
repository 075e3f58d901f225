/*
 * Tests the animator's state machine: which state it is in, how far that state has run and what it
 * logs. Most tests build the same soldier with their own transitions, change parameters or call
 * play, step frames of 1/60 s and then read the state. A parameter moves the machine only when a
 * frame runs, while play changes the state at once. Transitions from "*" leave from any state.
 */
#include "anim_fixture.h"
#include "platform/anim/animator.h"

namespace fo::test {
namespace {

// A soldier: Idle and Walk loop, Hit plays half a second and returns to
// Idle, Die comes from any state.
class Machine : public ::testing::Test {
 protected:
  Animator& make(std::vector<AnimatorTransition> transitions) {
    Object& o = engine.createObject("Soldier");
    o.setActive(false);  // so the fields are in place when it is created
    Animator& a = o.addComponent<Animator>();
    // Idle moves x over 0..1 and Walk over 10..11, so the position tells which one plays, or how
    // they mix. Hit lasts half a second and Die has no clip. The last field makes a state loop.
    a.states = {{"Idle", {slide("idle", 0, 1, "loop")}, 1, true},
                {"Walk", {slide("walk", 10, 11, "loop")}, 1, true},
                {"Hit", {clipFrom(R"({"name": "hit", "length": 0.5})")}, 1, false},
                {"Die", {}, 1, false}};
    a.parameters = {{"walk", AnimatorParameterType::Bool, false},
                    {"hit", AnimatorParameterType::Trigger, false},
                    {"isDie", AnimatorParameterType::Trigger, false}};
    a.transitions = std::move(transitions);
    // The animator takes up its fields here, so transitions must be in place by now; one that
    // names an unknown state is dropped with a warning.
    o.setActive(true);
    return a;
  }
  static AnimatorTransition onTrigger(std::string from, std::string to, std::string trigger) {
    AnimatorTransition t{std::move(from), std::move(to)};
    t.trigger = std::move(trigger);
    return t;
  }
  // Tests the "walk" parameter. With the default duration of 0 the change has no cross-fade.
  static AnimatorTransition onBool(std::string from, std::string to, bool value, float duration = 0) {
    AnimatorTransition t{std::move(from), std::move(to)};
    t.boolName = "walk";
    t.boolValue = value;
    t.duration = duration;
    return t;
  }
  // `exitTime` is a fraction of the state's length: 1 on the half-second Hit means 30 frames.
  static AnimatorTransition atExit(std::string from, std::string to, float exitTime) {
    AnimatorTransition t{std::move(from), std::move(to)};
    t.exitTime = exitTime;
    return t;
  }
  Engine engine;
};

TEST_F(Machine, StartsInTheDefaultState) {
  Object& o = engine.createObject("Banner");
  o.setActive(false);
  Animator& a = o.addComponent<Animator>();
  a.states = {{"Hidden"}, {"Shown"}};
  // The second state is named, so merely starting in the first one would fail.
  a.defaultState = "Shown";
  o.setActive(true);
  EXPECT_EQ(a.currentState(), "Shown");
}

TEST_F(Machine, ATriggerFiresOneTransitionAndIsUsedUp) {
  Animator& a = make({onTrigger("Idle", "Hit", "hit"), atExit("Hit", "Idle", 1)});
  stepFrames(engine, 5);
  a.setTrigger("hit");
  a.setTrigger("hit");  // set twice before the animator looks: still one
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Hit"));
  // About 24 frames in Hit make 0.4 s, short of its 0.5 s; the ten after them pass it.
  stepFrames(engine, 23);
  EXPECT_TRUE(a.isInState("Hit")) << "before its exit time";
  stepFrames(engine, 10);
  EXPECT_TRUE(a.isInState("Idle")) << "the exit time took it back";
  // A second firing would show here, as Idle still has its transition to Hit.
  stepFrames(engine, 60);
  EXPECT_TRUE(a.isInState("Idle")) << "the trigger was consumed";
}

TEST_F(Machine, ParametersSetBeforeCreationAreKept) {
  Object& o = engine.createObject("Banner");
  o.setActive(false);
  Animator& a = o.addComponent<Animator>();
  a.states = {{"Idle"}, {"Pop"}};
  a.parameters = {{"isDie", AnimatorParameterType::Trigger, false}, {"shown", AnimatorParameterType::Bool, true}};
  a.transitions = {onTrigger("*", "Pop", "isDie")};
  a.setTrigger("isDie");  // before the object wakes: kept, not out of range
  EXPECT_TRUE(a.getBool("shown"));
  EXPECT_TRUE(a.play("Idle")) << "a state asked for before creation is there";
  o.setActive(true);
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Pop"));
}

TEST_F(Machine, ATriggerWaitsUntilATransitionUsesIt) {
  Animator& a = make({onTrigger("Walk", "Hit", "hit")});
  // The only transition leaves from Walk, so the trigger stays set through ten frames of Idle and
  // fires on the first frame after Walk is played.
  a.setTrigger("hit");
  stepFrames(engine, 10);
  EXPECT_TRUE(a.isInState("Idle"));
  a.play("Walk");
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Hit"));

  a.play("Walk");
  a.setTrigger("hit");
  a.resetTrigger("hit");
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Walk")) << "a reset trigger fires nothing";
}

TEST_F(Machine, ABoolHoldsTheStateItLeadsTo) {
  Animator& a = make({onBool("Idle", "Walk", true, 0.5f), onBool("Walk", "Idle", false)});
  a.setBool("walk", true);
  EXPECT_TRUE(a.getBool("walk"));
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Walk"));
  // 15 of the fade's 30 frames have run, so x is near the middle, around 5. The bounds are wide,
  // but neither clip reaches them alone.
  stepFrames(engine, 14);
  const float x = a.object().transform().localPosition().x;
  EXPECT_GT(x, 2) << "cross-fading from Idle (x 0..1) to Walk (x 10..11)";
  EXPECT_LT(x, 9);
  stepFrames(engine, 60);
  EXPECT_TRUE(a.isInState("Walk"));
  a.setBool("walk", false);
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Idle"));
}

TEST_F(Machine, AnyStateTransitionsLeaveFromEveryState) {
  // The bool is still false in the loop, so only the trigger acts there.
  Animator& a = make({onTrigger("*", "Die", "isDie"), onBool("*", "Walk", true)});
  for (const char* from : {"Idle", "Walk", "Hit"}) {
    a.play(from);
    a.setTrigger("isDie");
    stepFrames(engine, 1);
    EXPECT_TRUE(a.isInState("Die")) << from;
  }
  a.setBool("walk", true);
  // "walk" stays true in every one of these frames. If that entered Walk again each time, its time
  // would stay near 0 and not reach 0.5.
  stepFrames(engine, 30);
  EXPECT_TRUE(a.isInState("Walk"));
  EXPECT_NEAR(a.normalizedTime(), 30.0f / 60, 1e-3) << "a bool from any state does not restart the state it holds";
}

TEST_F(Machine, PlayingTheCurrentStateLeavesItRunning) {
  Animator& a = make({});
  a.speed = 2;
  a.play("Walk");
  // 15 frames are 0.25 s, doubled by the speed to half of the one-second clip.
  stepFrames(engine, 15);
  EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-3) << "the animator's speed multiplies";
  a.play("Walk");
  stepFrames(engine, 1);
  EXPECT_NEAR(a.normalizedTime(), 0.5f + 2.0f / 60, 1e-3);
  a.play("Idle");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0) << "another state starts from its start";
}

TEST_F(Machine, AStateThatDoesNotLoopHoldsItsEndAndCountsOn) {
  Animator& a = make({});
  a.play("Hit");
  // 0.75 s over a length of 0.5 s gives 1.5: the time is not held at 1.
  stepFrames(engine, 45);
  EXPECT_TRUE(a.isInState("Hit"));
  EXPECT_NEAR(a.normalizedTime(), 1.5f, 1e-3);
}

TEST_F(Machine, SpeedZeroAndTimeScaleZeroHoldThePose) {
  Animator& a = make({});
  a.play("Walk");
  stepFrames(engine, 6);
  const float t = a.normalizedTime();
  engine.setTimeScale(0);
  stepFrames(engine, 30);
  EXPECT_FLOAT_EQ(a.normalizedTime(), t);
  engine.setTimeScale(1);
  a.speed = 0;
  stepFrames(engine, 30);
  EXPECT_FLOAT_EQ(a.normalizedTime(), t);
}

TEST_F(Machine, UnknownNamesWarnOnceAndAreIgnored) {
  // Must exist before make(), because the first warning comes while the animator is created.
  LogCatcher log;
  Animator& a = make({onTrigger("Idle", "Nowhere", "hit")});
  EXPECT_EQ(log.count("no state \"Nowhere\""), 1u) << "a transition to nowhere is dropped when created";
  a.setTrigger("hit");
  stepFrames(engine, 1);
  EXPECT_TRUE(a.isInState("Idle"));
  EXPECT_FALSE(a.play("Run"));
  EXPECT_FALSE(a.play("Run"));
  a.setTrigger("fade");
  // Warns and does not set the trigger.
  a.setBool("hit", true);  // a trigger, not a bool
  EXPECT_FALSE(a.getBool("nothing"));
  EXPECT_TRUE(a.isInState("Idle"));
  EXPECT_EQ(log.count("no state \"Run\""), 1u);
  EXPECT_EQ(log.count("no parameter \"fade\""), 1u);
  EXPECT_EQ(log.count("\"hit\" is not a bool"), 1u);
}

TEST_F(Machine, StateClipEventsCallTheObjectsOperations) {
  Object& o = engine.createObject("Lever");
  o.setActive(false);
  Hooks& hooks = o.addComponent<Hooks>();
  Animator& a = o.addComponent<Animator>();
  // The clip's own wrap is "once"; the state's loop flag is what repeats it. In two seconds the
  // mark at 0.5 is passed at 0.5 s and 1.5 s.
  a.states = {{"Pull", {slide("pull", 0, 1, "once", {0.5f})}, 1, true}};
  o.setActive(true);
  stepFrames(engine, 120);
  EXPECT_EQ(hooks.marks, (std::vector<int>{0, 0})) << "once per loop of a looping state";
}

}  // namespace
}  // namespace fo::test
