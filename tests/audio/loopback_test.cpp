// What comes out of the mixer, measured on rendered samples.
#include "audio_fixtures.h"

namespace fo::test {
namespace {

class Loopback : public AudioScene {
 protected:
  Loopback() : AudioScene(AudioBackendKind::Loopback) {}
  void SetUp() override { ASSERT_STREQ(system->backendName(), "loopback"); }
};

TEST_F(Loopback, PositionalSoundToTheRightIsInTheRightChannelAndFadesWithDistance) {
  AudioSource& near = source({3, 0, 0});
  near.minDistance = 3;
  near.playOneShot(near.clip);
  const Levels atThree = levels(listen(0.2f));
  EXPECT_GT(atThree.right, 0.3);
  EXPECT_LT(atThree.left, atThree.right * 0.01) << "fully to the right";
  // Both sources feed the same mix, so the near one has to stop before the far one is measured.
  near.stop();

  AudioSource& far = source({30, 0, 0});
  far.minDistance = 3;
  far.playOneShot(far.clip);
  // With minDistance 3 the gain at 30 is 3 / 30, so the RMS falls from about 0.354 to about 0.035.
  const Levels atThirty = levels(listen(0.2f));
  EXPECT_NEAR(atThirty.right / atThree.right, 0.1, 0.005) << "inverse distance: ten times as far, a tenth";
}

TEST_F(Loopback, SourcesFollowTheirObjectAndTheListenersTurn) {
  AudioSource& s = source({3, 0, 0});
  s.play();
  // Each listen() mixes a fresh tenth of a second, and the order of the two calls is unspecified;
  // the tone is steady, so either order gives the same answer. The renders of this test add up to
  // 0.5 s, well inside the 1 s clip.
  EXPECT_GT(levels(listen(0.1f)).right, levels(listen(0.1f)).left);
  s.transform().setPosition({-3, 0, 0});
  listen(0.05f);  // the mixer glides to a new place over its first block
  const Levels moved = levels(listen(0.1f));
  EXPECT_GT(moved.left, moved.right * 100) << "moved to the left";

  // The listener turns round: what was on its left is now on its right.
  AudioListener::active()->transform().setEulerAngles({0, 180, 0});
  listen(0.05f);
  const Levels turned = levels(listen(0.1f));
  EXPECT_GT(turned.right, turned.left * 100);
}

TEST_F(Loopback, FlatSoundsPanAndIgnoreDistance) {
  AudioSource& s = source({500, 0, 0}, "tone", 0);
  s.panStereo = -1;
  s.play();
  const Levels l = levels(listen(0.2f));
  EXPECT_GT(l.left, 0.3) << "no distance loss for a flat source";
  EXPECT_LT(l.right, l.left * 0.01);
}

TEST_F(Loopback, ListenerVolumeZeroSilencesEverySource) {
  source({1, 0, 2}).play();
  source({0, 0, 0}, "tone", 0).play();
  // Set before the first render, so there is no earlier level to fade from and the zeros below can
  // be exact.
  audio::setListenerVolume(0);
  const Levels off = levels(listen(0.2f));
  EXPECT_EQ(off.left, 0);
  EXPECT_EQ(off.right, 0);
  audio::setListenerVolume(1);
  EXPECT_GT(levels(listen(0.2f)).left, 0.1);
}

TEST_F(Loopback, PauseAllHoldsEveryVoiceAndSoundsStartedMeanwhile) {
  AudioSource& a = source({0, 0, 2}, "long_tone");
  a.play();
  listen(0.5f);
  audio::setPaused(true);
  AudioSource& b = source({0, 0, 2}, "long_tone");
  b.play();  // started while paused: waits
  const Levels paused = levels(listen(0.5f));
  // An RMS is never negative, so a zero sum means that both channels are silent.
  EXPECT_EQ(paused.left + paused.right, 0);
  EXPECT_NEAR(a.time(), 0.5f, 0.03f) << "time stands still while paused";
  EXPECT_TRUE(a.isPlaying()) << "pause-all is not the source's own pause";

  audio::setPaused(false);
  const Levels resumed = levels(listen(0.5f));
  EXPECT_GT(resumed.left, 0.1);
  EXPECT_NEAR(a.time(), 1.0f, 0.03f) << "goes on from where it stopped";
  EXPECT_NEAR(b.time(), 0.5f, 0.03f) << "the waiting sound starts at its beginning";
}

TEST_F(Loopback, SourcePauseStopAndTheEndOfAClip) {
  AudioSource& s = source({0, 0, 2});
  s.play();
  listen(0.3f);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(levels(listen(0.2f)).left, 0);
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 0.03f);

  listen(0.8f);  // past the end of the 1 s clip
  // listen() updates before it mixes, so this is the first update to run after the clip has passed
  // its end (0.3 + 0.8 = 1.1 s).
  system->update(0);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(system->voicesInUse(), 0) << "a finished voice goes back to the pool";

  s.loop = true;
  s.play();
  listen(1.5f);
  EXPECT_TRUE(s.isPlaying()) << "a looping clip goes round";
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(levels(listen(0.1f)).left, 0);
}

TEST_F(Loopback, OneShotsOverlapTheMainClipAndStopWithTheSource) {
  AudioSource& s = source({0, 0, 2}, "long_tone");
  s.play();
  s.playOneShot({"tone"});
  s.playOneShot({"tone"});
  EXPECT_EQ(system->voicesInUse(), 3);
  s.play();  // restarting the main clip leaves the one-shots alone
  EXPECT_EQ(system->voicesInUse(), 3);
  s.stop();
  EXPECT_EQ(system->voicesInUse(), 0);
}

TEST_F(Loopback, DestroyingTheObjectSilencesItsVoices) {
  AudioSource& s = source({0, 0, 2});
  s.play();
  s.playOneShot(s.clip);
  engine.destroy(&s.object());
  // From here on the checks go through the system and not through s, whose object has been handed
  // over for destruction.
  engine.frame(1.0f / 60);
  EXPECT_EQ(system->voicesInUse(), 0);
  EXPECT_EQ(levels(listen(0.1f)).left, 0);
}

class SmallPool : public AudioScene {
 protected:
  SmallPool() : AudioScene(AudioBackendKind::Loopback, 3) {}
};

// The sources are flat, so volume alone ranks them. Music, loud and quiet fill the three voices;
// late (0.8) then takes the voice of quiet (0.2), and the two later main clips take those of late
// and loud. Only 0.2 s is rendered, so no 1 s tone ends by itself and a one-shot that falls silent
// has lost its voice.
TEST_F(SmallPool, AFullPoolStealsTheQuietestOneShotAndNeverAMainClip) {
  AudioSource& music = source({0, 0, 2}, "long_tone", 0);
  music.volume = 0.01f;  // the quietest of all, but a main clip
  music.loop = true;
  music.play();
  AudioSource& loud = source({0, 0, 2}, "tone", 0);
  AudioSource& quiet = source({0, 0, 2}, "tone", 0);
  AudioSource& late = source({0, 0, 2}, "tone", 0);
  loud.playOneShot(loud.clip, 1.0f);
  quiet.playOneShot(quiet.clip, 0.2f);
  listen(0.2f);
  const float musicTime = music.time();
  late.playOneShot(late.clip, 0.8f);  // no free voice
  EXPECT_EQ(system->voicesInUse(), 3);
  EXPECT_FALSE(quiet.isPlaying()) << "the quietest one-shot gave way";
  EXPECT_TRUE(loud.isPlaying() && late.isPlaying());
  EXPECT_NEAR(music.time(), musicTime, 1e-3f) << "the music was neither restarted nor cut";

  AudioSource& second = source({0, 0, 2}, "long_tone", 0);
  second.play();  // a main clip may take a one-shot's voice: the quieter, late
  EXPECT_FALSE(late.isPlaying());
  AudioSource& third = source({0, 0, 2}, "long_tone", 0);
  third.play();
  EXPECT_FALSE(loud.isPlaying());
  // Only main clips left: a one-shot gives way rather than cut one.
  loud.playOneShot(loud.clip);
  EXPECT_FALSE(loud.isPlaying());
  EXPECT_TRUE(music.isPlaying() && second.isPlaying() && third.isPlaying());
}

}  // namespace
}  // namespace fo::test
