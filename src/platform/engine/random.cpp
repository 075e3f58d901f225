#include "platform/engine/random.h"

#include <utility>

namespace fo {

int Random::range(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

float Random::range(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  // Draw on a fine integer grid so both ends can come up.
  constexpr uint32_t kSteps = 1u << 24;
  const uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(gen_);
  return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

Random& random() {
  static Random shared;
  return shared;
}

}  // namespace fo
