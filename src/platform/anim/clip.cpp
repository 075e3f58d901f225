#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace fo {

const char* wrapName(WrapMode w) {
  switch (w) {
    case WrapMode::Once: return "once";
    case WrapMode::Loop: return "loop";
    case WrapMode::PingPong: return "pingpong";
    case WrapMode::Clamp: return "clamp";
  }
  return "once";
}

namespace {
// The key at or before `t` and how far `t` is towards the next one.
struct Segment {
  size_t a, b;
  float f;
};
Segment segmentAt(const std::vector<Keyframe>& keys, float t) {
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float v, const Keyframe& k) { return v < k.time; });
  if (after == keys.begin()) return {0, 0, 0};
  if (after == keys.end()) return {keys.size() - 1, keys.size() - 1, 0};
  const size_t b = static_cast<size_t>(after - keys.begin());
  const float span = keys[b].time - keys[b - 1].time;
  return {b - 1, b, span > 0 ? (t - keys[b - 1].time) / span : 1.0f};
}
}  // namespace

Vec3 Track::sampleVector(float t) const {
  if (keys.empty()) return {};
  const Segment s = segmentAt(keys, t);
  return glm::mix(keys[s.a].value, keys[s.b].value, s.f);
}

Quat Track::sampleRotation(float t) const {
  if (keys.empty()) return math::identity();
  const Segment s = segmentAt(keys, t);
  return math::slerp(keys[s.a].rotation, keys[s.b].rotation, s.f);
}

float AnimClip::localTime(double playTime, WrapMode w) const {
  const double len = length;
  switch (w) {
    case WrapMode::Once:
    case WrapMode::Clamp:
      return static_cast<float>(std::clamp(playTime, 0.0, len));
    case WrapMode::Loop:
      return static_cast<float>(playTime - std::floor(playTime / len) * len);
    case WrapMode::PingPong: {
      const double cycle = std::floor(playTime / len);
      const double into = playTime - cycle * len;
      return static_cast<float>(std::fmod(cycle, 2.0) == 0 ? into : len - into);
    }
  }
  return 0;
}

}  // namespace fo
