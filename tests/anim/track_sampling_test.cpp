#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/clip.h"
#include "platform/anim/clip_player.h"

namespace fo::test {
namespace {

Track track(TrackProperty p, std::vector<std::pair<float, Vec3>> keys) {
  Track t;
  t.property = p;
  for (auto& [time, v] : keys) t.keys.push_back({time, v, math::fromEuler(v)});
  t.settle();
  return t;
}

// Degrees between two rotations, worked out in doubles: a float acos near 1
// cannot tell a hundredth of a degree.
double degreesApart(const Quat& a, const Quat& b) {
  const double na = std::sqrt(double(a.w) * a.w + double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
  const double nb = std::sqrt(double(b.w) * b.w + double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
  const double d = (double(a.w) * b.w + double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / (na * nb);
  return 2 * std::acos(std::min(1.0, std::abs(d))) * 180 / M_PI;
}

// Times a playing clip asks for, frame after frame.
std::vector<float> forward(float from, float to, float step) {
  std::vector<float> t;
  for (float x = from; x <= to; x += step) t.push_back(x);
  return t;
}

struct Case {
  const char* name;
  Track track;
  std::vector<float> times;
  bool constant;
};

// Each track sampled along each run of times with the segment it remembers
// gives exactly what a fresh search gives, and what interpolating every
// segment in full (no constant shortcut) gives.
TEST(TrackSampling, TheRememberedSegmentSamplesAsAFreshSearchDoes) {
  const Track many = track(TrackProperty::Rotation, {{0, {0, 0, 0}}, {0.1f, {5, 30, 0}}, {0.25f, {10, 60, 5}},
                                                     {0.25f, {-10, 90, 0}}, {0.6f, {0, 170, 0}}, {1, {0, -40, 20}}});
  const Track moves = track(TrackProperty::Position, {{0.2f, {0, 0, 0}}, {0.5f, {1, 2, 3}}, {0.9f, {-1, 0, 4}}});
  std::vector<float> looping;
  for (float x = 0; x < 3; x += 0.07f) looping.push_back(x - std::floor(x));
  const std::vector<float> seeking = {0.9f, 0.05f, 0.6f, 0.6f, 0.25f, 0.24f, 1.5f, -1, 0.3f, 0.1f};
  std::vector<float> backward = forward(0, 1.1f, 1.0f / 60);
  std::reverse(backward.begin(), backward.end());
  const Case cases[] = {
      {"one key", track(TrackProperty::Position, {{0.3f, {1, 2, 3}}}), forward(0, 1, 0.05f), true},
      {"equal keys", track(TrackProperty::Rotation, {{0, {10, 20, 30}}, {1, {10, 20, 30}}}), forward(0, 1, 0.05f), true},
      {"many keys forward", many, forward(-0.1f, 1.1f, 1.0f / 60), false},
      {"many keys backward", many, backward, false},
      {"many keys looping", many, looping, false},
      {"many keys seeking", many, seeking, false},
      {"positions forward", moves, forward(0, 1, 1.0f / 60), false},
      {"positions seeking", moves, seeking, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.track.constant, c.constant) << c.name;
    Track full = c.track;
    full.constant = false;
    uint32_t kept = 0;
    for (float t : c.times) {
      const std::string at = std::string(c.name) + " at " + std::to_string(t);
      if (c.track.property == TrackProperty::Rotation) {
        const Quat q = c.track.sampleRotation(t, kept);
        EXPECT_EQ(q, c.track.sampleRotation(t)) << at;
        EXPECT_LT(degreesApart(q, full.sampleRotation(t)), 1e-2f) << at;
      } else {
        const Vec3 v = c.track.sampleVector(t, kept);
        EXPECT_EQ(v, c.track.sampleVector(t)) << at;
        EXPECT_LT(glm::length(v - full.sampleVector(t)), 1e-6f) << at;
      }
    }
  }
}

// Close rotations take the cheaper blend within the error its comment gives;
// wide ones and opposite-signed quaternions still go the shorter way.
TEST(TrackSampling, BlendingRotationsStaysOnTheSlerpsArc) {
  for (float degrees : {0.5f, 5.0f, 19.9f, 20.1f, 90.0f, 170.0f}) {
    const Quat a = math::fromEuler({0, 10, 0});
    const Quat b = math::fromEuler({0, 10 + degrees, 0});
    for (float f : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
      EXPECT_LT(degreesApart(blendRotation(a, b, f), math::slerp(a, b, f)), 0.01f) << degrees << " at " << f;
      EXPECT_LT(degreesApart(blendRotation(a, -b, f), math::slerp(a, b, f)), 0.01f) << degrees << " at " << f;
    }
  }
}

// A clip held alone writes its constant tracks once; one whose constant
// track shares its channel with a moving one still blends the two each frame.
TEST(TrackSampling, AConstantTrackSharingItsChannelKeepsBlending) {
  Engine engine;
  Object& o = engine.createObject("Figure");
  Object& leg = engine.createObject("Leg", &o);
  Object& arm = engine.createObject("Arm", &o);
  ClipPlayer& p = o.addComponent<ClipPlayer>();
  p.addClip(clipFrom(R"({"name": "hold", "length": 1, "wrap": "loop", "tracks": [
      {"path": "Leg", "property": "position", "keys": [[0, 2, 0, 0]]},
      {"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]},
      {"path": "Arm", "property": "position", "keys": [[0, 0, 3, 0], [1, 0, 3, 0]]}]})"));
  p.play("hold");
  stepFrames(engine, 30);
  EXPECT_NEAR(leg.transform().localPosition().x, (2 + 0.5f) / 2, 1e-4f);
  EXPECT_EQ(arm.transform().localPosition(), (Vec3{0, 3, 0}));
}

}  // namespace
}  // namespace fo::test
