// Output through OpenAL Soft: a sound card, the library's wave writer, or a
// loopback device that mixes only when asked. The mixer is told directions
// only: sources are listener-relative with no roll-off, since distance and
// the flat/positional blend are worked out in spatial.cpp.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include <unistd.h>

#include "platform/audio/backend.h"
#include "platform/engine/log.h"

namespace fo::audio {
namespace {

class AlBackend final : public Backend {
 public:
  AlBackend(const char* kind, ALCdevice* device, ALCcontext* context, int voices,
            LPALCRENDERSAMPLESSOFT renderFn)
      : kind_(kind), device_(device), context_(context), render_(renderFn) {
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_NONE);
    alDopplerFactor(0);
    for (int i = 0; i < voices; ++i) {
      ALuint s = 0;
      alGenSources(1, &s);
      if (alGetError() != AL_NO_ERROR) break;  // the device has fewer voices than asked
      alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(s, AL_ROLLOFF_FACTOR, 0);
      sources_.push_back(s);
    }
  }

  ~AlBackend() override {
    alcMakeContextCurrent(context_);
    for (ALuint s : sources_) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  const char* name() const override { return kind_; }
  int voiceLimit() const override { return static_cast<int>(sources_.size()); }

  void start(int voice, std::shared_ptr<const Clip> clip, const VoiceParams& p, bool paused) override {
    const ALuint s = source(voice);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(bufferFor(std::move(clip))));
    update(voice, p);
    if (!paused) alSourcePlay(s);
  }

  void update(int voice, const VoiceParams& p) override {
    const ALuint s = source(voice);
    alSourcef(s, AL_GAIN, std::max(p.gain, 0.0f));
    // A zero rate is refused by some mixers; a very small one is as still.
    alSourcef(s, AL_PITCH, std::clamp(p.pitch, 1e-3f, 8.0f));
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // Our +z is ahead; the mixer's ahead is -z.
    alSource3f(s, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
  }

  void setPaused(int voice, bool paused) override {
    const ALuint s = source(voice);
    const ALint st = state(s);
    if (paused && st == AL_PLAYING) alSourcePause(s);
    if (!paused && (st == AL_PAUSED || st == AL_INITIAL)) alSourcePlay(s);
  }

  void stop(int voice) override {
    const ALuint s = source(voice);
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alSourceRewind(s);  // back to initial, so a paused start is told from an ended one
  }

  bool finished(int voice) const override { return state(source(voice)) == AL_STOPPED; }

  float offset(int voice) const override {
    ALfloat sec = 0;
    alGetSourcef(source(voice), AL_SEC_OFFSET, &sec);
    return sec;
  }

  void setMasterGain(float gain) override { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }
  void advance(float) override {}

  size_t render(float* stereo, size_t frames) override {
    if (!render_) return 0;
    render_(device_, stereo, static_cast<ALCsizei>(frames));
    return frames;
  }

 private:
  struct Buffer {
    std::shared_ptr<const Clip> clip;  // kept alive as long as the buffer
    ALuint buffer = 0;
  };

  ALuint source(int voice) const { return sources_[static_cast<size_t>(voice)]; }
  static ALint state(ALuint s) {
    ALint st = AL_INITIAL;
    alGetSourcei(s, AL_SOURCE_STATE, &st);
    return st;
  }

  ALuint bufferFor(std::shared_ptr<const Clip> clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.buffer;
    std::vector<ALshort> pcm(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(), [](float x) {
      return static_cast<ALshort>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                 clip->sampleRate);
    if (const ALenum err = alGetError(); err != AL_NO_ERROR)
      log::writeOnce("audio.buffer." + clip->name, log::Level::Warning,
                     log::concat("audio: clip '", clip->name, "' could not be loaded (error ", err, ")"));
    const Clip* key = clip.get();
    buffers_[key] = {std::move(clip), b};
    return b;
  }

  const char* kind_;
  ALCdevice* device_;
  ALCcontext* context_;
  LPALCRENDERSAMPLESSOFT render_;
  std::vector<ALuint> sources_;
  std::map<const Clip*, Buffer> buffers_;
};

std::unique_ptr<Backend> makeOn(const char* kind, ALCdevice* device, const ALCint* attrs, int voices,
                                LPALCRENDERSAMPLESSOFT renderFn) {
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    log::info("audio: the ", kind, " device gave no context; running silent");
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<AlBackend>(kind, device, context, voices, renderFn);
}

// The wave writer is chosen by the library's configuration, which it reads
// once per process when it is first used; the file can go once it has.
std::filesystem::path selectWaveWriter(const std::string& waveFile) {
  const auto conf = std::filesystem::temp_directory_path() /
                    ("fieldops-wave-" + std::to_string(::getpid()) + ".conf");
  std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << waveFile << "\n";
  ::setenv("ALSOFT_CONF", conf.c_str(), 1);
  ::setenv("ALSOFT_DRIVERS", "wave", 1);
  return conf;
}

}  // namespace

std::unique_ptr<Backend> makeDeviceBackend(int voices, const std::string& waveFile) {
  const auto conf = waveFile.empty() ? std::filesystem::path() : selectWaveWriter(waveFile);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!conf.empty()) {
    std::error_code ec;
    std::filesystem::remove(conf, ec);
  }
  if (!device) {
    log::info("audio: no sound device; running silent");
    return nullptr;
  }
  return makeOn(waveFile.empty() ? "device" : "wave", device, nullptr, voices, nullptr);
}

std::unique_ptr<Backend> makeLoopbackBackend(int voices, int rate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderFn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !renderFn) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  // Float output is never dithered; the limiter and head filters would make
  // the samples depend on more than the voices.
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                          0};
  return makeOn("loopback", device, attrs, voices, renderFn);
}

}  // namespace fo::audio
