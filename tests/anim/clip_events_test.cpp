/*
 * Tests when a clip player calls the events in its clips. A table of cases varies wrap, speed and
 * frame length and compares the calls recorded by Hooks, in order; single tests cover a missing
 * receiver, a fading clip and an event that starts another clip.
 */
#include "anim_fixture.h"
#include "platform/anim/clip_player.h"

namespace fo::test {
namespace {

// A case runs for `frames` * `dt` seconds, on a clip of length 1.
struct PassCase {
  const char* what;
  const char* wrap;
  float speed;
  std::vector<float> marks;  // event times in a clip of length 1
  int frames;
  float dt;
  std::vector<int> expected;  // the events' places in `marks`, in the order called
  friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.what; }
};

class EventPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(EventPasses, EachEventIsCalledOncePerPass) {
  const PassCase c = GetParam();
  Engine engine;
  engine.time().maxRealDelta = 10;  // let a single frame jump whole clips
  Object& gun = engine.createObject("Gun");
  Hooks& hooks = gun.addComponent<Hooks>();
  ClipPlayer& p = gun.addComponent<ClipPlayer>();
  p.addClip(slide("Fire", 0, 1, c.wrap, c.marks))->speed = c.speed;
  p.play("Fire");
  stepFrames(engine, c.frames, c.dt);
  EXPECT_EQ(hooks.marks, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Playback, EventPasses,
    ::testing::Values(
        PassCase{"forwards, ends included", "once", 1, {0, 0.5f, 1}, 90, 1.0f / 60, {0, 1, 2}},
        PassCase{"backwards", "once", -1, {0, 0.5f, 1}, 90, 1.0f / 60, {2, 1, 0}},
        PassCase{"each loop", "loop", 1, {0.25f}, 150, 1.0f / 60, {0, 0, 0}},
        PassCase{"looping backwards", "loop", -1, {0.25f}, 180, 1.0f / 60, {0, 0, 0}},
        PassCase{"out and back", "pingpong", 1, {0.25f}, 120, 1.0f / 60, {0, 0}},
        PassCase{"frames landing on the event", "once", 1, {0.5f}, 6, 0.25f, {0}},
        PassCase{"one step over several, in order", "once", 1, {0.3f, 0.1f, 0.2f}, 1, 1.0f, {1, 2, 0}},
        PassCase{"one step over several loops", "loop", 1, {0.5f}, 1, 0.75f * 4, {0, 0, 0}},
        PassCase{"not before its time", "once", 1, {0.5f}, 29, 1.0f / 60, {}}),
    [](const auto& param) {
      // Test names may hold only letters, digits and underscores: "out and back" becomes
      // "out_and_back".
      std::string n = param.param.what;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Events, AHookWithNoReceiverWarnsOnceAndPlaybackGoesOn) {
  LogCatcher log;
  Engine engine;
  ClipPlayer& p = engine.createObject("Gun").addComponent<ClipPlayer>();
  p.addClip(slide("Fire", 0, 1, "loop", {0.1f}));
  p.play("Fire");
  // 2.5 s pass the event three times, at 0.1, 1.1 and 2.1, yet one warning is expected.
  stepFrames(engine, 150);
  EXPECT_EQ(log.count("calls \"Mark\""), 1u);
  EXPECT_TRUE(p.isPlaying("Fire"));
}

TEST(Events, AClipFadingOutCallsNoHooks) {
  Engine engine;
  Object& gun = engine.createObject("Gun");
  Hooks& hooks = gun.addComponent<Hooks>();
  ClipPlayer& p = gun.addComponent<ClipPlayer>();
  p.addClip(slide("Fire", 0, 1, "once", {0.5f}));
  p.addClip(slide("Reload", 0, 1));
  p.play("Fire");
  stepFrames(engine, 12);
  p.crossFade("Reload", 1.0f);
  // Fire would reach its event 18 frames into the 60-frame fade, while it is still fading out.
  stepFrames(engine, 30);
  EXPECT_TRUE(hooks.marks.empty());
}

TEST(Events, AHookMayStartAnotherClip) {
  // The reload clip's last key hands over to the idle clip.
  Engine engine;
  Object& gun = engine.createObject("Gun");
  ClipPlayer& p = gun.addComponent<ClipPlayer>();
  // "Play" is an operation of the player itself, so the event changes the clips of the player that
  // is calling it.
  p.addClip(clipFrom(R"({"name": "Reload", "length": 0.5,
      "events": [{"time": 0.5, "op": "Play", "arg": "Idle"}]})"));
  p.addClip(slide("Idle", 0, 1, "loop"));
  p.play("Reload");
  // The event lies at frame 30; one more frame allows for rounding in the summed time.
  stepFrames(engine, 31);
  EXPECT_TRUE(p.isPlaying("Idle"));
  EXPECT_FALSE(p.isPlaying("Reload"));
}

}  // namespace
}  // namespace fo::test
