// The audio library's wave writer, through the ordinary device path. It
// reads its configuration once per process, so the mixing runs in a child
// process (this test binary again) while this one reads the file.
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "audio_fixtures.h"

extern char** environ;

namespace fo::test {
namespace {

constexpr const char* kChildVar = "FO_AUDIO_WAVE_FILE";

struct Wave {
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// Reads 16-bit or float PCM, plain or extensible; empty when unreadable.
Wave readWave(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> b{std::istreambuf_iterator<char>(in), {}};
  Wave w;
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &b[at], 2); return v; };
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &b[at], 4); return v; };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) return w;
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    if (!std::memcmp(&b[at], "fmt ", 4)) {
      format = u16(body), w.channels = u16(body + 2), bits = u16(body + 14);
      if (format == 0xFFFE) format = u16(body + 24);  // the sub-format's first word
    } else if (!std::memcmp(&b[at], "data", 4)) {
      const size_t end = std::min(b.size(), body + size);
      for (size_t i = body; i + bits / 8 <= end; i += bits / 8) {
        if (format == 1 && bits == 16) w.samples.push_back(static_cast<int16_t>(u16(i)) / 32768.0f);
        else if (format == 3 && bits == 32) { float f; std::memcpy(&f, &b[i], 4); w.samples.push_back(f); }
        else return {};
      }
    }
    at = body + size + (size & 1);
  }
  return w;
}

// In the child: plays a tone to the listener's right for half a second.
void mixIntoWaveFile(const std::string& file) {
  Engine engine;
  TempDir dir;
  dir.write("sounds/tone.json", R"({"duration": 1, "layers": [{"type": "tone", "frequency": 440, "gain": 0.5}]})");
  engine.scenes().setContentDir(dir.path().string());
  AudioSystem audio(AudioOptions{.backend = AudioBackendKind::Device, .waveFile = file});
  ASSERT_STREQ(audio.backendName(), "wave");
  engine.addSystem(&audio);
  engine.createObject("Camera").addComponent<AudioListener>();
  Object& speaker = engine.createObject("Speaker");
  speaker.transform().setPosition({3, 0, 0});
  auto& s = speaker.addComponent<AudioSource>();
  s.spatialBlend = 1;
  s.playOneShot({"tone"});
  for (int i = 0; i < 30; ++i) {
    engine.frame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));  // the writer mixes in real time
  }
  engine.removeSystem(&audio);
}

TEST(WaveWriter, APositionalSoundToTheRightIsWrittenToTheRightChannel) {
  if (const char* file = std::getenv(kChildVar)) return mixIntoWaveFile(file);

  TempDir dir;
  const std::string file = (dir.path() / "mix.wav").string();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filter = "--gtest_filter=WaveWriter.*";
  const std::string var = std::string(kChildVar) + "=" + file;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(var.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's test failed";

  const Wave w = readWave(file);
  ASSERT_EQ(w.channels, 2) << "no stereo WAV at " << file;
  ASSERT_GT(w.samples.size(), 2u * 4410) << "at least a tenth of a second was written";
  const Levels l = levels(w.samples);
  EXPECT_GT(l.right, 0.01);
  EXPECT_LT(l.left, l.right * 0.05);
}

}  // namespace
}  // namespace fo::test
