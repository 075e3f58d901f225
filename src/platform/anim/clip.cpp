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

// Whether `b`, the first key after `t`, is right for `t`; there is only one
// such key, so any way of finding it samples the same.
bool firstAfter(const std::vector<Keyframe>& keys, size_t b, float t) {
  return b <= keys.size() && (b == 0 || keys[b - 1].time <= t) && (b == keys.size() || t < keys[b].time);
}

Segment segmentAt(const std::vector<Keyframe>& keys, float t, uint32_t& hint) {
  size_t b = hint;
  if (!firstAfter(keys, b, t) && !firstAfter(keys, ++b, t)) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float v, const Keyframe& k) { return v < k.time; });
    b = static_cast<size_t>(after - keys.begin());
  }
  hint = static_cast<uint32_t>(b);
  if (b == 0) return {0, 0, 0};
  if (b == keys.size()) return {keys.size() - 1, keys.size() - 1, 0};
  const float span = keys[b].time - keys[b - 1].time;
  return {b - 1, b, span > 0 ? (t - keys[b - 1].time) / span : 1.0f};
}

// Two unit quaternions this close (20 degrees of rotation apart) blend by a
// normalised lerp, whose angle strays from the slerp's by at most 0.0098
// degrees (at half way); the error grows with the cube of the angle.
constexpr float kNlerpDot = 0.98481f;  // cos(10 degrees)
}  // namespace

Quat blendRotation(const Quat& a, const Quat& b, float share) {
  const float d = glm::dot(a, b);
  if (std::abs(d) < kNlerpDot) return math::slerp(a, b, share);
  const Quat far = d < 0 ? -b : b;  // the shorter way round
  return glm::normalize(a * (1 - share) + far * share);
}

void Track::settle() {
  constant = std::all_of(keys.begin(), keys.end(), [&](const Keyframe& k) {
    return k.value == keys.front().value && k.rotation == keys.front().rotation;
  });
}

Vec3 Track::sampleVector(float t, uint32_t& hint) const {
  if (keys.empty()) return {};
  if (constant) return keys.front().value;
  const Segment s = segmentAt(keys, t, hint);
  return glm::mix(keys[s.a].value, keys[s.b].value, s.f);
}

Quat Track::sampleRotation(float t, uint32_t& hint) const {
  if (keys.empty()) return math::identity();
  if (constant) return keys.front().rotation;
  const Segment s = segmentAt(keys, t, hint);
  return s.f == 0 ? keys[s.a].rotation : blendRotation(keys[s.a].rotation, keys[s.b].rotation, s.f);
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
