#pragma once
// A small tiling value-noise texture (one channel) made at start-up: the
// ground's grain and the clouds are drawn from it.
#include <cstdint>
#include <vector>

namespace fo {

// `size` x `size` values (size a power of two), four octaves, tiling.
std::vector<uint8_t> makeNoise(int size, uint32_t seed);

class NoiseTexture {
 public:
  NoiseTexture();
  ~NoiseTexture();
  NoiseTexture(const NoiseTexture&) = delete;
  NoiseTexture& operator=(const NoiseTexture&) = delete;
  void bind(int unit) const;

 private:
  unsigned id_ = 0;
};

}  // namespace fo
