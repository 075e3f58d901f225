#pragma once
// Small pieces for audio tests: a scratch content folder (TempDir) with
// recipes written by the test, a log catcher, and loudness measured per
// channel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "support/log_catcher.h"
#include "support/temp_dir.h"

namespace fo::test {



// Root-mean-square level of each channel of interleaved stereo frames.
struct Levels {
  double left = 0, right = 0;
};
inline Levels levels(const std::vector<float>& stereo) {
  Levels l;
  const size_t frames = stereo.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    l.left += double(stereo[2 * i]) * stereo[2 * i];
    l.right += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
  }
  if (frames) l.left = std::sqrt(l.left / frames), l.right = std::sqrt(l.right / frames);
  return l;
}

// An engine with a content folder of test recipes ("tone": a steady 1 s
// sine, "long_tone": 4 s) and an audio system on the given backend; the
// listener sits at the origin looking along +z.
class AudioScene : public ::testing::Test {
 protected:
  static constexpr const char* kTone =
      R"({"duration": 1, "layers": [{"type": "tone", "wave": "sine", "frequency": 440, "gain": 0.5}]})";
  static constexpr const char* kLongTone =
      R"({"duration": 4, "layers": [{"type": "tone", "wave": "sine", "frequency": 440, "gain": 0.5}]})";

  explicit AudioScene(AudioBackendKind kind, int voices = 32) {
    dir.write("sounds/tone.json", kTone);
    dir.write("sounds/long_tone.json", kLongTone);
    engine.scenes().setContentDir(dir.path().string());
    clipLibrary().clear();  // clips are found by file, and each test has its own folder
    audio::setListenerVolume(1);
    audio::setPaused(false);
    system = std::make_unique<AudioSystem>(AudioOptions{.backend = kind, .maxVoices = voices});
    engine.addSystem(system.get());
    engine.createObject("Camera").addComponent<AudioListener>();
  }
  ~AudioScene() override {
    engine.removeSystem(system.get());
    audio::setListenerVolume(1);
    audio::setPaused(false);
  }

  AudioSource& source(Vec3 position, const char* clip = "tone", float blend = 1) {
    Object& o = engine.createObject("Speaker");
    o.transform().setPosition(position);
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip.name = clip;
    s.spatialBlend = blend;
    return s;
  }

  // Mixes `seconds` of sound after one frame has placed the voices.
  std::vector<float> listen(float seconds) {
    system->update(0);
    std::vector<float> out(2 * static_cast<size_t>(seconds * 44100));
    system->render(out.data(), out.size() / 2);
    return out;
  }

  TempDir dir;
  Engine engine;
  std::unique_ptr<AudioSystem> system;
};

}  // namespace fo::test
