/*
 * Steps clip players frame by frame and checks time, weight, playing state and the resulting pose.
 * The simple clips are one-second slides along x, so the position shows directly how far a clip
 * has run and how strongly it is weighted. Expected values are worked out from frame counts, with
 * stepFrames moving a sixtieth of a second per frame. A speed or time written between frames
 * reaches the pose on the next step.
 */
#include "anim_fixture.h"
#include "platform/anim/clip_player.h"

namespace fo::test {
namespace {

class Player : public ::testing::Test {
 protected:
  // A holds x at 0 and B holds it at 10, so x read during a blend of the two is ten times B's
  // weight. Walk moves from 0 to 4 and loops, for tests that need a clip that does not end.
  ClipPlayer& make() {
    ClipPlayer& p = engine.createObject("Gun").addComponent<ClipPlayer>();
    p.addClip(slide("A", 0, 0));
    p.addClip(slide("B", 10, 10));
    p.addClip(slide("Walk", 0, 4, "loop"));
    return p;
  }
  float x(const ClipPlayer& p) const { return p.object().transform().localPosition().x; }
  Engine engine;
};

TEST_F(Player, CrossFadeMovesWeightsAcrossTheFadeTimeAndBlendsThePose) {
  ClipPlayer& p = make();
  ASSERT_TRUE(p.play("A"));
  stepFrames(engine, 3);
  EXPECT_FLOAT_EQ(p.state("A")->weight(), 1);
  EXPECT_FLOAT_EQ(x(p), 0);

  ASSERT_TRUE(p.crossFade("B", 0.5f));
  stepFrames(engine, 15);  // half the fade
  EXPECT_NEAR(p.state("A")->weight(), 0.5f, 1e-3);
  EXPECT_NEAR(p.state("B")->weight(), 0.5f, 1e-3);
  EXPECT_NEAR(x(p), 5, 1e-2) << "half of each clip's pose";

  stepFrames(engine, 15);
  EXPECT_NEAR(p.state("A")->weight(), 0, 1e-6);
  EXPECT_NEAR(p.state("B")->weight(), 1, 1e-6);
  // A has run only 33 of its 60 frames by now, so it is the finished fade that stops it and not
  // its own end.
  EXPECT_FALSE(p.isPlaying("A")) << "a clip faded out stops";
  EXPECT_NEAR(x(p), 10, 1e-4);
}

TEST_F(Player, CrossFadeFromRestBlendsWithThePoseBeforeAnyClip) {
  ClipPlayer& p = make();
  p.object().transform().setLocalPosition({2, 0, 0});
  p.crossFade("B", 1.0f);
  // Half of the one-second fade gives B a weight of 0.5, and the pose before any clip fills the
  // rest: 2 * 0.5 + 10 * 0.5 = 6.
  stepFrames(engine, 30);
  EXPECT_NEAR(x(p), 6, 1e-2) << "half way from the rest pose 2 to the clip's 10";
}

TEST_F(Player, NegativeSpeedRunsFromTheEndTowardsTheStart) {
  ClipPlayer& p = engine.createObject("Gun").addComponent<ClipPlayer>();
  ClipState* s = p.addClip(slide("Reload", 0, 8));
  // Set before play, because the sign of the speed decides at which end a clip starts. Fifteen
  // frames at speed -2 cover half the clip, from 1 to 0.5; the next thirty would reach -0.5, so
  // the time is held at 0 and the clip stops.
  s->speed = -2;
  p.play("Reload");
  stepFrames(engine, 1);
  EXPECT_NEAR(s->normalizedTime(), 1 - 2.0f / 60, 1e-4) << "starts at normalised time 1";
  stepFrames(engine, 14);
  EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-4);
  EXPECT_NEAR(x(p), 4, 1e-3);
  stepFrames(engine, 30);
  EXPECT_FLOAT_EQ(s->normalizedTime(), 0);
  EXPECT_FALSE(p.isPlaying("Reload")) << "a once clip stops at the start when running backwards";
  EXPECT_FLOAT_EQ(x(p), 0) << "and stays on its first pose";
}

TEST_F(Player, ReversingAPlayingClipRunsBackFromWhereItStands) {
  ClipPlayer& p = engine.createObject("Gun").addComponent<ClipPlayer>();
  ClipState* s = p.addClip(slide("RifleSprinting", 0, 1, "clamp"));
  s->speed = 2;
  p.crossFade("RifleSprinting", 0.35f);
  stepFrames(engine, 15);
  EXPECT_NEAR(s->normalizedTime(), 0.5f, 1e-4);
  s->speed = -2;
  // The clip is still playing, so the fade must not send it to its end as a fresh backwards start
  // would. Six frames at speed -2 take 0.2 off 0.5, leaving 0.3.
  p.crossFade("RifleSprinting", 0.35f);
  stepFrames(engine, 6);
  EXPECT_NEAR(s->normalizedTime(), 0.3f, 1e-4);
}

TEST_F(Player, PlayingWhatIsPlayingLeavesItRunning) {
  ClipPlayer& p = make();
  p.play("Walk");
  stepFrames(engine, 30);
  const float before = p.state("Walk")->time();
  p.play("Walk");
  p.crossFade("Walk", 0.3f);
  EXPECT_FLOAT_EQ(p.state("Walk")->time(), before);
  stepFrames(engine, 1);
  EXPECT_NEAR(p.state("Walk")->time(), before + 1.0f / 60, 1e-5);
}

TEST_F(Player, PlayStopsTheOthersAndRestartsAFinishedClip) {
  ClipPlayer& p = make();
  p.play("Walk");
  stepFrames(engine, 10);
  p.play("A");
  EXPECT_FALSE(p.isPlaying("Walk"));
  EXPECT_FLOAT_EQ(p.state("Walk")->time(), 0) << "a stopped clip is rewound";
  // Seventy frames outrun the 60 of the clip. Ending by itself keeps the time at 1, unlike being
  // stopped by another play, which resets it to 0.
  stepFrames(engine, 70);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FLOAT_EQ(p.state("A")->normalizedTime(), 1) << "a finished clip keeps its end time";
  p.play("A");
  EXPECT_FLOAT_EQ(p.state("A")->normalizedTime(), 0) << "played again, it starts over";
  EXPECT_TRUE(p.isPlaying("A"));
}

TEST_F(Player, TimeScaleZeroFreezesPlaybackAndFades) {
  ClipPlayer& p = make();
  p.play("Walk");
  stepFrames(engine, 6);
  // Puts the freeze in mid-fade: after 6 of 30 frames Walk's weight is about 0.8, so time and
  // weight would both show movement if they ran on unscaled time.
  p.crossFade("A", 0.5f);
  stepFrames(engine, 6);
  const float time = p.state("Walk")->time(), weight = p.state("Walk")->weight(), pose = x(p);
  engine.setTimeScale(0);
  stepFrames(engine, 60);
  EXPECT_FLOAT_EQ(p.state("Walk")->time(), time);
  EXPECT_FLOAT_EQ(p.state("Walk")->weight(), weight);
  EXPECT_FLOAT_EQ(x(p), pose);
  engine.setTimeScale(1);
  stepFrames(engine, 1);
  EXPECT_GT(p.state("Walk")->time(), time);
}

TEST_F(Player, WrittenNormalisedTimeMovesThePose) {
  ClipPlayer& p = engine.createObject("Cam").addComponent<ClipPlayer>();
  ClipState* s = p.addClip(slide("CameraSwitch", 0, 6));
  p.play("CameraSwitch");
  s->setNormalizedTime(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  // The written time shows in the pose only after a step, which also advances the clip by a frame:
  // 6 * (0.5 + 1 / 60) = 3.1.
  stepFrames(engine, 1);
  EXPECT_NEAR(x(p), 3 + 6.0f / 60, 1e-4);
  s->setNormalizedTime(1);
  stepFrames(engine, 1);
  EXPECT_FALSE(p.isPlaying()) << "jumped to its end, a once clip is done";
  EXPECT_FLOAT_EQ(x(p), 6);
}

struct WrapCase {
  const char* wrap;
  float seconds;   // of playback at speed 1
  float expectX;   // the slide runs x from 0 to 4 over its one second
  bool playing;
};

class Wraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wraps, PastTheEnd) {
  const WrapCase c = GetParam();
  Engine engine;
  ClipPlayer& p = engine.createObject("O").addComponent<ClipPlayer>();
  p.addClip(slide("S", 0, 4, c.wrap));
  p.play("S");
  stepFrames(engine, static_cast<int>(c.seconds * 60 + 0.5f));
  EXPECT_NEAR(p.object().transform().localPosition().x, c.expectX, 1e-3);
  EXPECT_EQ(p.isPlaying(), c.playing);
  EXPECT_NEAR(p.state("S")->time(), c.playing ? c.seconds : 1.0f, 1e-3) << "time is unbounded while playing";
}

// At 1.25 seconds loop wraps to 0.25 and x is 1, while pingpong runs back to 0.75 and x is 3. Past
// the end once and clamp both hold 4, but only clamp goes on playing and counting time.
INSTANTIATE_TEST_SUITE_P(Modes, Wraps,
                         ::testing::Values(WrapCase{"once", 1.5f, 4, false}, WrapCase{"loop", 1.25f, 1, true},
                                           WrapCase{"pingpong", 1.25f, 3, true},
                                           WrapCase{"clamp", 1.5f, 4, true}));

TEST_F(Player, RotationTracksSlerpAndChildPathsAreFollowed) {
  Object& soldier = engine.createObject("Soldier");
  Object& hand = engine.createObject("Hand", &engine.createObject("Arm", &soldier));
  ClipPlayer& p = soldier.addComponent<ClipPlayer>();
  p.addClip(clipFrom(R"({"name": "Wave", "length": 1, "tracks": [
      {"path": "Arm/Hand", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
      {"path": "Arm", "property": "scale", "keys": [[0, 1, 1, 1], [1, 3, 3, 3]]}]})"));
  p.play("Wave");
  stepFrames(engine, 30);
  EXPECT_NEAR(math::angleBetween(hand.transform().localRotation(), math::fromEuler({0, 45, 0})), 0, 0.05f);
  EXPECT_NEAR(soldier.find("Arm")->transform().localScale().y, 2, 1e-3);
}

TEST_F(Player, UnknownNamesWarnOnceAndChangeNothing) {
  LogCatcher log;
  ClipPlayer& p = make();
  p.play("A");
  // A refused name must not stop what is playing, and the two refused calls share one warning.
  EXPECT_FALSE(p.play("Fier"));
  EXPECT_FALSE(p.crossFade("Fier", 0.3f));
  EXPECT_EQ(p.state("Fier"), nullptr);
  EXPECT_TRUE(p.isPlaying("A"));
  EXPECT_EQ(log.count("no clip \"Fier\""), 1u);
}

TEST_F(Player, AMissingChildIsReportedAndTheRestStillAnimates) {
  LogCatcher log;
  ClipPlayer& p = engine.createObject("Soldier").addComponent<ClipPlayer>();
  p.addClip(clipFrom(R"({"name": "Walk", "length": 1, "tracks": [
      {"path": "LegL", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]},
      {"property": "position", "keys": [[0, 0, 0, 0], [1, 0, 0, 2]]}]})"));
  p.play("Walk");
  stepFrames(engine, 30);
  EXPECT_NEAR(p.object().transform().localPosition().z, 1, 1e-3);
  EXPECT_EQ(log.count("\"LegL\", which is not below"), 1u);
}

// A gun drawn for the first time plays its model's clip as it is switched
// on, before the model's player has been created: the clip is there.
class Drawer : public Component {
 public:
  static void describe(TypeBuilder<Drawer>& t) { t.name("ClipDrawer"); }
  void onEnable() override { drawn = object().child(0)->getComponent<ClipPlayer>()->play("Ready"); }
  bool drawn = false;
};

TEST_F(Player, ClipsOfAPlayerNotYetCreatedCanBePlayed) {
  LogCatcher log;
  Object& gun = engine.createObject("Gun");
  // Kept inactive while it is put together, so that the drawer's onEnable runs in setActive(true)
  // below, when the child and its clip are in place.
  gun.setActive(false);
  Object& model = engine.createObject("Model", &gun);
  auto& player = model.addComponent<ClipPlayer>();
  player.playAutomatically = false;
  player.clips.push_back({slide("Ready", 0, 2)});
  Drawer& drawer = gun.addComponent<Drawer>();
  gun.setActive(true);
  EXPECT_TRUE(drawer.drawn);
  EXPECT_TRUE(player.isPlaying("Ready"));
  EXPECT_EQ(log.count("has no clip"), 0u);
  for (int i = 0; i < 5; ++i) engine.frame(0.1f);
  EXPECT_NEAR(model.transform().localPosition().x, 1, 1e-4) << "half way through the clip";
}

}  // namespace
}  // namespace fo::test
