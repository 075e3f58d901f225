#include <gtest/gtest.h>

#include "platform/audio/spatial.h"

namespace fo::audio {
namespace {

TEST(DistanceGain, InverseDistanceClampedBetweenMinAndMax) {
  struct Case { float d, min, max, gain; } cases[] = {
      {0.5f, 1, 500, 1},     // inside minDistance: full volume
      {1, 1, 500, 1},
      {4, 1, 500, 0.25f},
      {30, 3, 500, 0.1f},
      {1000, 1, 10, 0.1f},   // beyond maxDistance: no quieter than at max
      {5, 10, 2, 1},         // max below min counts as min
      {5, 0, 500, 1e-3f / 5} // a zero minDistance is treated as tiny, not a division by zero
  };
  for (const Case& c : cases)
    EXPECT_NEAR(distanceGain(c.d, c.min, c.max), c.gain, 1e-6f) << c.d << " " << c.min << " " << c.max;
}

TEST(Place, FlatSourcesIgnoreDistanceAndPanByPanStereo) {
  Emitter e;
  e.position = {100, 0, 0};
  e.panStereo = 1;
  const Placement p = place(e, {});
  EXPECT_FLOAT_EQ(p.gain, 1);
  EXPECT_NEAR(p.direction.x, 1, 1e-6f);
  e.panStereo = 0;
  EXPECT_NEAR(place(e, {}).direction.z, 1, 1e-6f) << "centred means ahead";
}

TEST(Place, PositionalSourcesAreSeenFromTheListenersAxes) {
  Emitter e;
  e.spatialBlend = 1;
  e.position = {0, 0, 10};
  Ears ears;
  // Turned 90 degrees to the left (yaw -90), a source straight ahead in the
  // world sits on the listener's right.
  ears.rotation = glm::angleAxis(glm::radians(-90.0f), Vec3{0, 1, 0});
  const Placement p = place(e, ears);
  EXPECT_NEAR(p.direction.x, 1, 1e-5f);
  EXPECT_NEAR(p.gain, 0.1f, 1e-6f);

  e.position = ears.position;
  EXPECT_NEAR(place(e, ears).direction.z, 1, 1e-6f) << "a source in the head sounds ahead";
}

TEST(Place, HalfBlendSitsBetweenFlatAndPositional) {
  Emitter e;
  e.spatialBlend = 0.5f;
  e.position = {-10, 0, 0};  // positional: left, gain 0.1
  e.panStereo = 1;            // flat: right, gain 1
  const Placement p = place(e, {});
  EXPECT_NEAR(p.gain, 0.55f, 1e-6f);
  EXPECT_NEAR(glm::length(p.direction), 1, 1e-5f);
}

}  // namespace
}  // namespace fo::audio
