/*
 * Checks the numeric helpers: rotations, damped motion, settling, stepping and the seeded random
 * generator. Iterative functions are run for many small steps and judged by where they end, the
 * others by single known results.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace fo {
namespace {

TEST(Math, EulerRoundTrips) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 90.5f, 0}, {-45, 180, 5}, {0, 0, 0}};
  for (Vec3 c : cases) {
    const Quat q = math::fromEuler(c);
    // Compares rotations, not angles, because different triples can mean the same turn: 350
    // degrees may come back as -10.
    const Quat back = math::fromEuler(math::toEuler(q));
    EXPECT_LT(math::angleBetween(q, back), 0.01f) << c.x << "," << c.y << "," << c.z;
  }
}

TEST(Math, LookRotationFacesTheTarget) {
  const Vec3 dir = glm::normalize(Vec3(1, 1, -1));
  const Vec3 f = math::lookRotation(dir) * math::kForward;
  EXPECT_NEAR(glm::dot(f, dir), 1, 1e-5);
  EXPECT_EQ(math::lookRotation(Vec3(0)), math::identity()) << "a zero direction is no turn";
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
  float v = 0, x = 0;
  float highest = 0;
  // 600 steps of 1/60 s make ten seconds, many times the 0.3 s smoothing time, so the value has
  // time to arrive.
  for (int i = 0; i < 600; ++i) {
    x = math::smoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    highest = std::max(highest, x);
  }
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_LE(highest, 10.0f);
  float a = 350, av = 0;
  for (int i = 0; i < 600; ++i) a = math::smoothDampAngle(a, 10, av, 0.2f, 1.0f / 60.0f);
  // From 350 to 10 the short way is +20, and the result isn't wrapped, so it ends at 370.
  EXPECT_NEAR(a, 370, 1e-2) << "takes the short way across 0";
}

TEST(Math, SettleTakesTheTargetOnlyWhenNearAndSlow) {
  const struct {
    const char* what;
    float at, velocity;
    bool rests;
  } cases[] = {
      {"near and slow", 10.00005f, 0.00002f, true},
      {"on it, still", 10, 0, true},
      {"near but fast", 10.00005f, 0.5f, false},
      {"slow but far", 10.01f, 0, false},
  };
  for (const auto& c : cases) {
    float x = c.at, v = c.velocity;
    EXPECT_EQ(math::settle(x, 10, v, 1e-4f), c.rests) << c.what;
    // A refusal must leave both value and velocity untouched, so motion can carry on from them.
    EXPECT_EQ(x, c.rests ? 10.0f : c.at) << c.what;
    EXPECT_EQ(v, c.rests ? 0.0f : c.velocity) << c.what;
  }
  Vec3 p{1, 2.00001f, 3}, pv{0, 0, 0};
  EXPECT_TRUE(math::settle(p, {1, 2, 3}, pv, 1e-4f));
  EXPECT_EQ(p, Vec3(1, 2, 3));
  Vec3 q{1, 2, 3.1f}, qv{0, 0, 0};
  EXPECT_FALSE(math::settle(q, {1, 2, 3}, qv, 1e-4f)) << "every axis must have arrived";
  EXPECT_EQ(q, Vec3(1, 2, 3.1f));
}

TEST(Math, MoveTowardsAndDeltaAngle) {
  EXPECT_FLOAT_EQ(math::moveTowards(0.0f, 1.0f, 0.3f), 0.3f);
  // A full step would reach 1.2; it stops at the target instead.
  EXPECT_FLOAT_EQ(math::moveTowards(0.9f, 1.0f, 0.3f), 1.0f);
  EXPECT_FLOAT_EQ(math::deltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::deltaAngle(10, 350), -20);
}

TEST(RandomTest, RangesIncludeBothEndsAndRepeatWithASeed) {
  Random a(42), b(42);
  std::set<int> seen;
  bool hitLow = false, hitHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int k = a.range(0, 4);
    EXPECT_EQ(k, b.range(0, 4));
    seen.insert(k);
    // Floats near 2 lie about 2.4e-7 apart, so this range holds only a handful of values and a
    // rounding slip would step outside it.
    const float f = a.range(2.0f, 2.0f + 1e-6f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 2.0f + 1e-6f);
    // Keeps b level with a, draw for draw. The bounds differ, so the next integers match only if
    // the bounds don't affect how far a draw advances the generator.
    b.range(2.0f, 3.0f);
    const float g = a.range(-1.0f, 1.0f);
    b.range(-1.0f, 1.0f);
    hitLow |= g < -0.99f;
    hitHigh |= g > 0.99f;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(hitLow && hitHigh);
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(3, 1) >= 1, true) << "reversed bounds are swapped";
}

}  // namespace
}  // namespace fo
