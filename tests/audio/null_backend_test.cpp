// Without a sound card every call is taken and sounds still keep time.
#include "audio_fixtures.h"

namespace fo::test {
namespace {

// Drives the null backend by engine frames of 0.1 s in place of rendered samples, so a clip
// position is simply the number of frames times the pitch. The tests follow time(), isPlaying()
// and the voice count through pausing, looping and enabling. The last one builds an engine with no
// audio system at all.
class NullOutput : public AudioScene {
 protected:
  NullOutput() : AudioScene(AudioBackendKind::Null) {}
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.1f);
  }
};

TEST_F(NullOutput, AcceptsEveryCallAndClipsRunOnTheRealClock) {
  EXPECT_STREQ(system->backendName(), "null");
  AudioSource& s = source({1, 2, 3});
  s.play();
  s.playOneShot({"long_tone"}, 2.5f);
  s.playOneShot({"no_such_sound"});
  audio::setListenerVolume(0.5f);
  std::vector<float> out(64, 1.0f);
  EXPECT_EQ(system->render(out.data(), 32), 0u) << "nothing to mix";
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(system->voicesInUse(), 2) << "a missing clip takes no voice";

  engine.setTimeScale(0);  // game time stops; sound does not
  frames(5);
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
  s.pitch = 2;  // read at the end of the next frame, so it counts from the one after
  frames(2);
  EXPECT_NEAR(s.time(), 0.5f + 0.1f + 0.2f, 1e-4f) << "pitch is the source's own rate";
  // Three more frames at pitch 2 bring 0.8 s to 1.4 s, past the end. time() follows the main clip
  // and returns to 0, while isPlaying() also counts one-shots.
  frames(3);
  EXPECT_EQ(system->voicesInUse(), 1) << "the 1 s clip ended; the 4 s one-shot goes on";
  EXPECT_EQ(s.time(), 0);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(NullOutput, LoopPauseAndPauseAllHoldTime) {
  AudioSource& s = source({0, 0, 0});
  s.loop = true;
  s.play();
  frames(14);
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f) << "looped round once";
  s.pause();
  frames(3);
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
  // Lifted before pause-all is set, so the hold that follows can come only from pause-all.
  s.unPause();
  audio::setPaused(true);
  frames(3);
  EXPECT_NEAR(s.time(), 0.4f, 1e-4f);
  audio::setPaused(false);
  frames(1);
  EXPECT_NEAR(s.time(), 0.5f, 1e-4f);
}

TEST_F(NullOutput, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
  Object& o = engine.createObject("Radio");
  // Inactive before the component is added, so the clip has its name by the time playOnAwake acts.
  o.setActive(false);
  auto& s = o.addComponent<AudioSource>();
  s.clip.name = "tone";
  EXPECT_FALSE(s.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  o.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(system->voicesInUse(), 0);
}

TEST(NoAudioSystem, SourcesAreSilentButSafe) {
  Engine engine;
  auto& s = engine.createObject("Lonely").addComponent<AudioSource>();
  s.clip.name = "tone";
  s.play();
  s.playOneShot(s.clip);
  s.pause();
  s.unPause();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
  EXPECT_EQ(AudioSystem::current(), nullptr);
}

}  // namespace
}  // namespace fo::test
