#pragma once
// What the audio system asks of an output. Voices are slots 0..voiceLimit-1
// that the system hands out; a backend only plays what it is told.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio/clip.h"
#include "platform/engine/math.h"

namespace fo::audio {

struct VoiceParams {
  float gain = 1;           // 0.. (volume x distance); the master gain is separate
  float pitch = 1;          // playback rate, 0..8
  bool loop = false;
  Vec3 direction{0, 0, 1};  // listener axes: +x right, +y up, +z ahead
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  virtual int voiceLimit() const = 0;

  // Plays `clip` (not empty) on `voice` from its start, replacing whatever
  // the voice played; a paused start waits for setPaused(voice, false).
  virtual void start(int voice, std::shared_ptr<const Clip> clip, const VoiceParams& p, bool paused) = 0;
  virtual void update(int voice, const VoiceParams& p) = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual void stop(int voice) = 0;
  virtual bool finished(int voice) const = 0;  // played to its end
  virtual float offset(int voice) const = 0;   // seconds into the clip
  virtual void setMasterGain(float gain) = 0;  // 0..1
  virtual void advance(float realSeconds) = 0; // the clock of outputs without one
  virtual size_t render(float* stereo, size_t frames) = 0;  // loopback only; others 0
};

std::unique_ptr<Backend> makeNullBackend(int voices);

// Opens the default device, or nullptr when there is none (the reason is
// logged as info). A non-empty waveFile selects the library's wave writer.
std::unique_ptr<Backend> makeDeviceBackend(int voices, const std::string& waveFile);
// A device mixing only when render() is called, stereo float at `rate`
// with dithering, limiting and head-related filtering off; nullptr when the
// library lacks it.
std::unique_ptr<Backend> makeLoopbackBackend(int voices, int rate);

}  // namespace fo::audio
