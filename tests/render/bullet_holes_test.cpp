// The ring of bullet holes: it holds at most its capacity, the oldest hole
// is the one reused, and a lowered capacity (or graphics quality) keeps the
// newest.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/bullet_holes.h"
#include "platform/render/render_quality.h"
#include "render_support.h"

namespace fo::test {
namespace {

std::vector<float> xs(const BulletHoles& h) {
  std::vector<float> out;
  for (const BulletHole& b : h.holes()) out.push_back(b.position.x);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BulletHoles, KeepTheNewestUpToTheirCapacity) {
  registerComponentsOnce();
  Engine engine;
  BulletHoles& holes = engine.createObject("Holes").addComponent<BulletHoles>();
  engine.frame(1.0f / 60);
  EXPECT_EQ(BulletHoles::of(engine), &holes);
  holes.capacity = 3;
  struct Case {
    int shots;                // holes made so far, at x = 0, 1, 2, ...
    std::vector<float> kept;  // the x of each hole kept
  };
  const Case cases[] = {{2, {0, 1}}, {3, {0, 1, 2}}, {4, {1, 2, 3}}, {7, {4, 5, 6}}, {100, {97, 98, 99}}};
  int made = 0;
  for (const Case& c : cases) {
    for (; made < c.shots; ++made) holes.add({static_cast<float>(made), 0, 0}, {0, 0, 2});
    EXPECT_EQ(xs(holes), c.kept) << c.shots << " shots";
  }
  EXPECT_NEAR(glm::length(holes.holes().front().normal), 1, 1e-5f) << "normals are kept unit length";

  holes.capacity = 2;  // lowered with the ring full and turned
  holes.add({100, 0, 0}, {0, 1, 0});
  EXPECT_EQ(xs(holes), (std::vector<float>{99, 100})) << "the oldest go first";

  holes.capacity = 8;  // a lower graphics quality keeps its share of the ring
  RenderQuality::current.decalShare = 0.25f;
  for (int i = 0; i < 5; ++i) holes.add({200.0f + i, 0, 0}, {0, 1, 0});
  RenderQuality::current = {};
  EXPECT_EQ(xs(holes), (std::vector<float>{203, 204}));
  holes.clear();
  EXPECT_TRUE(holes.holes().empty());
}

}  // namespace
}  // namespace fo::test
