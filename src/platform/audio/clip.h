#pragma once
// A rendered sound: mono samples at one rate. Clips are made once by the
// clip library and shared read-only by every voice that plays them.
#include <string>
#include <vector>

namespace fo {

struct Clip {
  std::string name;
  int sampleRate = 44100;      // frames per second
  std::vector<float> samples;  // mono, -1..1; empty for silence

  float length() const {  // seconds
    return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
  }
};

}  // namespace fo
