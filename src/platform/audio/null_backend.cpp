// No output at all. Voices still run on the real clock so that game code
// asking isPlaying() or time() behaves as it would with a sound card.
#include <cmath>
#include <vector>

#include "platform/audio/backend.h"

namespace fo::audio {
namespace {

// Keeps one small clock per slot and moves it only in advance(). A slot is idle, running, paused
// or done, and both idle and done slots report finished.
class NullBackend final : public Backend {
 public:
  explicit NullBackend(int voices) : voices_(static_cast<size_t>(voices)) {}
  const char* name() const override { return "null"; }
  int voiceLimit() const override { return static_cast<int>(voices_.size()); }

  void start(int voice, std::shared_ptr<const Clip> clip, const VoiceParams& p, bool paused) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    // Only the length matters here, so the clip itself is not kept.
    v = {clip->length(), 0, p.pitch, p.loop, paused, false};
  }
  void update(int voice, const VoiceParams& p) override {
    Voice& v = voices_[static_cast<size_t>(voice)];
    v.pitch = p.pitch;
    // Loop is taken over as well, so switching it off lets a running clip end at its next end.
    v.loop = p.loop;
  }
  void setPaused(int voice, bool paused) override { voices_[static_cast<size_t>(voice)].paused = paused; }
  void stop(int voice) override { voices_[static_cast<size_t>(voice)] = {}; }
  bool finished(int voice) const override { return voices_[static_cast<size_t>(voice)].done; }
  float offset(int voice) const override { return voices_[static_cast<size_t>(voice)].offset; }
  void setMasterGain(float) override {}
  size_t render(float*, size_t) override { return 0; }

  void advance(float realSeconds) override {
    for (Voice& v : voices_) {
      // Skipping zero lengths also keeps fmod below from dividing by zero.
      if (v.done || v.paused || v.length <= 0) continue;
      // Half a second at pitch 2 moves one second into the clip.
      v.offset += realSeconds * v.pitch;
      if (v.offset < v.length) continue;
      // Keeps the overshoot, so the loop does not drift: 2.3 s into a 2 s clip becomes 0.3 s, and
      // a long frame may span several rounds.
      if (v.loop) v.offset = std::fmod(v.offset, v.length);
      else v.done = true;
    }
  }

 private:
  struct Voice {
    float length = 0;  // seconds; 0 for an idle voice
    float offset = 0;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool done = true;
  };
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<Backend> makeNullBackend(int voices) { return std::make_unique<NullBackend>(voices); }

}  // namespace fo::audio
