#pragma once
// The engine's one seedable generator. A run with a fixed seed repeats itself.
#include <cstdint>
#include <random>

namespace fo {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Whole number in [lo, hi], both ends included; lo > hi swaps them.
  int range(int lo, int hi);
  // Real number in [lo, hi], both ends included; lo > hi swaps them.
  float range(float lo, float hi);
  float value() { return range(0.0f, 1.0f); }  // [0, 1]
  bool chance(float probability) { return value() < probability; }

 private:
  std::mt19937_64 gen_;
};

// The generator every game component draws from (seeded by the engine).
Random& random();

}  // namespace fo
