#pragma once
// The sound system: one output backend, a fixed pool of voices and the
// per-frame work of making voices follow their sources and the listener.
//
//   fo::AudioSystem audio({.backend = headless ? fo::AudioBackendKind::Null
//                                              : fo::AudioBackendKind::Device});
//   engine.addSystem(&audio, 100);   // ... engine.removeSystem(&audio) before it goes
//
// Sources play through current(), the last system made; with none they stay
// silent and accept every call.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/engine/engine.h"

namespace fo {

class AudioSource;

enum class AudioBackendKind {
  Device,    // the default sound card; falls back to Null when none opens
  Null,      // no output: voices keep time so isPlaying()/time() still work
  Loopback,  // mixes only when render() is called (tests, offline capture)
};

struct AudioOptions {
  AudioBackendKind backend = AudioBackendKind::Device;
  int maxVoices = 32;  // voices mixed at once, 1..256; a full pool steals a one-shot
  int sampleRate = 44100;  // Loopback mixing rate, 8000..192000
  // Device only: write the mix to this WAV file (through the audio library's
  // wave writer) instead of a sound card. Takes effect only if no other
  // device was opened earlier in this process.
  std::string waveFile;
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* current();  // nullptr when none exists

  // What is really running: "device", "wave", "loopback" or "null".
  const char* backendName() const;
  int voiceLimit() const;
  int voicesInUse() const;
  // How many times the sound `name` has started on a voice since this
  // system was made, from any source or from `from` alone: what a player
  // would have heard, countable headless.
  int starts(std::string_view name, const AudioSource* from = nullptr) const;

  // Moves every voice to its source and the listener, applies volume and
  // pitch, frees voices that finished. `realDelta` (seconds) clocks the
  // null backend; time scale never enters.
  void update(float realDelta);
  void onRender() override;  // update() with the engine's real frame time

  // Loopback: mixes `frames` stereo frames (interleaved left, right) into
  // `out` and returns the frames written; 0 on other backends.
  size_t render(float* out, size_t frames);

 private:
  friend class AudioSource;
  friend void audio::setListenerVolume(float);
  friend void audio::setPaused(bool);
  void play(AudioSource& s);
  void playOneShot(AudioSource& s, const SoundRef& sound, float volumeScale);
  void setSourcePaused(AudioSource& s, bool paused);
  void stop(AudioSource& s);
  bool isPlaying(const AudioSource& s) const;
  float time(const AudioSource& s) const;
  void applyListenerVolume(float volume);
  void applyPauseAll(bool paused);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fo
