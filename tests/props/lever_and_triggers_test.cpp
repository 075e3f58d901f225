/*
 * Tests the lever, the sarcophagus trigger, the edge-climb trigger and the collision probe by
 * calling their trigger handlers directly instead of moving bodies into volumes. The lever also
 * gets visibility events and scripted key presses, because it takes being on screen and the use
 * button to work it. Results are read from animator states, sounds, object counts and log lines.
 * Frames are run only where input or a delay has to take effect.
 */
#include <gtest/gtest.h>

#include "game/props/lever_logic.h"
#include "game/props/triggers.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "props_fixture.h"

namespace game::test {
namespace {

// Builds a lever with a handle, a statue and a hidden prompt, and puts the player 1 m away. The
// raw pointers are filled in by SetUp and belong to objects in the engine.
class Lever : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    fo::input::Bindings b;
    b.buttons.push_back({"Use", {fo::input::Control{fo::input::Control::Device::Key, "f"}}});
    input.setBindings(b);
    player.transform().setPosition({0, 0, 1});
    fo::Object& root = make("Lever");
    build(root, [&] {
      lever = &root.addComponent<LeverLogic>();
      sound = &root.addComponent<fo::AudioSource>();
      sound->clip = {"ui_click"};
      // With this off, a playing sound can only come from the lever being used.
      sound->playOnAwake = false;
      fo::Object& handle = make("Handle", &root);
      fo::Object& statue = make("Statue", &root);
      fo::Object& popUp = make("PopUp", &root);
      popUp.setActive(false);
      prompt = &popUp;
      lever->LeverAnimator = &signalAnimator(handle, {"ActivateLever"});
      lever->StatueAnimatorToEnable = statue1 = &signalAnimator(statue, {"ActivateStatue"});
      lever->Player = &player;
      lever->PopUp = &popUp;
    });
    frames(1);
  }
  // Presses and releases `key` over two frames.
  void press(const char* key = "f") {
    // Counts from the next frame: at frame 10 the key goes down on 11 and up on 12, and the third
    // frame lets the release take effect.
    const uint64_t f = engine.time().frameCount + 1;
    script.atFrame(f, fo::ScriptedInput::keyDown(key)).atFrame(f + 1, fo::ScriptedInput::keyUp(key));
    frames(3);
  }
  bool promptShown() const { return prompt->activeSelf(); }
  bool statueWoke() const { return statue1->isInState("ActivateStatue"); }

  fo::InputSystem input{engine};
  fo::ScriptedInput script{engine, input};
  fo::Object& player = make("Player");
  fo::Object& walker = make("Walker");
  // Initialised from `walker`, and `script` likewise from `input`, so the order of these members
  // matters.
  fo::BoxCollider& walkerCollider = walker.addComponent<fo::BoxCollider>();
  LeverLogic* lever = nullptr;
  fo::AudioSource* sound = nullptr;
  fo::Object* prompt = nullptr;
  fo::Animator* statue1 = nullptr;
};

TEST_F(Lever, IgnoresUseWhileOffScreen) {
  press();
  EXPECT_FALSE(statueWoke());
  // The first press came before the lever was ever seen; this pair covers the other case, seen and
  // then lost.
  lever->object().sendVisibility(true);
  lever->object().sendVisibility(false);
  press();
  EXPECT_FALSE(statueWoke()) << "seen and gone again: disarmed";
  EXPECT_FALSE(lever->finish);
}

TEST_F(Lever, OnScreenUseReleaseActivatesOnceAndNeverAgain) {
  lever->object().sendVisibility(true);
  lever->onTriggerStay(walkerCollider);
  EXPECT_TRUE(promptShown()) << "armed and near: the prompt shows";
  press("e");
  EXPECT_FALSE(statueWoke()) << "E is a lean, not the use button";
  press();
  EXPECT_TRUE(statueWoke());
  EXPECT_TRUE(lever->object().find("Handle")->getComponent<fo::Animator>()->isInState("ActivateLever"));
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_TRUE(lever->finish);
  EXPECT_FALSE(promptShown());

  // Back to the start to tell a second activation from the first.
  statue1->play("Idle");
  // Sound and statue are both reset, since leftovers of the first use would look just like a
  // second one.
  sound->stop();
  lever->object().sendVisibility(false);
  // Going off screen and back is what would arm an unused lever again, so `finish` has to outweigh
  // it.
  lever->object().sendVisibility(true);
  EXPECT_FALSE(lever->canActivate) << "a finished lever does not re-arm";
  lever->onTriggerStay(walkerCollider);
  EXPECT_FALSE(promptShown());
  press();
  frames(2);
  EXPECT_TRUE(statue1->isInState("Idle"));
  EXPECT_FALSE(sound->isPlaying());
}

TEST_F(Lever, PromptFollowsDistanceAndLeavingTheVolume) {
  lever->object().sendVisibility(true);
  player.transform().setPosition({0, 0, 3});
  lever->onTriggerStay(walkerCollider);
  EXPECT_FALSE(promptShown()) << "3 m is not below the 3 m distance";
  // The same collider is passed each time, so only the player's distance can change the outcome.
  player.transform().setPosition({0, 0, 2.9f});
  lever->onTriggerStay(walkerCollider);
  EXPECT_TRUE(promptShown());
  lever->onTriggerExit(walkerCollider);
  EXPECT_FALSE(promptShown());
  // Brings the prompt back first; otherwise the last check would pass on the hiding already done
  // by the exit.
  lever->onTriggerStay(walkerCollider);
  lever->object().sendVisibility(false);
  EXPECT_FALSE(promptShown()) << "off screen hides the prompt";
}

TEST_F(PropsTest, SarcophagusOpensOnceAndGoesTenSecondsLater) {
  fo::Object& other = make("Walker");
  auto& collider = other.addComponent<fo::BoxCollider>();
  fo::Object& trigger = make("SarcophagusTrigger");
  SarcophagusTrigger* s = nullptr;
  fo::AudioSource* creak = nullptr;
  fo::Animator* lid = nullptr;
  build(trigger, [&] {
    s = &trigger.addComponent<SarcophagusTrigger>();
    creak = &trigger.addComponent<fo::AudioSource>();
    creak->clip = {"ui_click"};
    creak->playOnAwake = false;
    lid = &signalAnimator(make("Lid", &trigger), {}, {"Open"});
    s->Sarcophagus = lid;
  });
  frames(1);
  s->onTriggerEnter(collider);
  EXPECT_FALSE(s->canOpen);
  EXPECT_TRUE(creak->isPlaying());
  EXPECT_TRUE(lid->getBool("Open"));
  // Silences the first creak, so that a sound after the second entry could only be a new one.
  creak->stop();
  s->onTriggerEnter(collider);
  EXPECT_FALSE(creak->isPlaying()) << "opens once";
  seconds(9.9f);
  EXPECT_EQ(countNamed("SarcophagusTrigger"), 1);
  // 9.9 s and 0.2 s add up to 10.1 s, so the two counts bracket the ten-second mark. Once the
  // object is gone, `s`, `creak` and `lid` must not be used.
  seconds(0.2f);
  EXPECT_EQ(countNamed("SarcophagusTrigger"), 0);

}

TEST_F(PropsTest, EdgeClimbVolumeIsArmedByWalkingIn) {
  fo::Object& climb = make("EdgeClimb");
  auto& edge = climb.addComponent<fo::BoxCollider>();
  edge.isTrigger = true;
  // Starts switched off, so finding it enabled at the end proves the handler did it.
  edge.setEnabled(false);
  fo::Object& arm = make("Arm");
  auto& a = arm.addComponent<EdgeClimbTriggerActivate>();
  a.triggerToActivate = &edge;
  a.onTriggerEnter(edge);
  EXPECT_TRUE(edge.enabled());
}

TEST_F(PropsTest, ProbeNamesThePlayerAndEveryoneElse) {
  std::vector<std::string> lines;
  // Each message is copied into a string, as the view need not outlive the call.
  auto previous = fo::log::setSink([&](fo::log::Level, std::string_view m) { lines.emplace_back(m); });
  fo::Object& probe = make("Probe");
  auto& p = probe.addComponent<CheckWhoisColliding>();
  fo::Object& player = make("Player");
  player.tag = "Player";
  fo::Object& crate = make("Crate");
  p.onTriggerEnter(player.addComponent<fo::BoxCollider>());
  p.onTriggerEnter(crate.addComponent<fo::BoxCollider>());
  // Restored before the test ends because the sink refers to the local `lines`. The comparison
  // below is exact, so one extra log message in between would fail it.
  fo::log::setSink(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"Player", "Not Player"}));
}

}  // namespace
}  // namespace game::test
