/*
 * Checks the height grid a Terrain holds, whether generated from its fields or handed over as
 * samples, and the lookups that read it. Fields are set first and regenerate() called after them,
 * so that the samples reflect them. Lookups take coordinates relative to the terrain's centre,
 * except worldHeightAt.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/terrain/terrain.h"

namespace fo {
namespace {

TEST(TerrainTest, GeneratesRepeatableHillsWithAFlatCentre) {
  Engine e;
  Terrain& a = e.createObject("A").addComponent<Terrain>();
  a.flatRadius = 20;
  a.baseHeight = 3;
  a.regenerate();
  Terrain& b = e.createObject("B").addComponent<Terrain>();
  b.flatRadius = 20;
  b.baseHeight = 3;
  b.regenerate();
  EXPECT_EQ(a.samples(), b.samples()) << "the same seed gives the same hills";
  ASSERT_EQ(a.samples().size(), 129u * 129u);
  EXPECT_FLOAT_EQ(a.heightAt(0, 0), 3);
  // (5, -8) is about 9.4 from the centre, inside the flat radius of 20.
  EXPECT_FLOAT_EQ(a.heightAt(5, -8), 3);
  const auto [lo, hi] = std::minmax_element(a.samples().begin(), a.samples().end());
  EXPECT_GT(*hi - *lo, 2.0f) << "there are hills outside the centre";
  EXPECT_LE(*hi - *lo, a.height);
}

TEST(TerrainTest, HeightIsBilinearAndClampedAtTheEdges) {
  Engine e;
  Object& o = e.createObject("T");
  o.transform().setLocalPosition({100, 10, 0});
  Terrain& t = o.addComponent<Terrain>();
  t.sizeX = t.sizeZ = 10;
  ASSERT_TRUE(t.setSamples(2, {0, 10, 0, 10}));  // rises along +x
  EXPECT_FLOAT_EQ(t.heightAt(0, 0), 5);
  // The grid spans -5 to 5, so x = 2.5 is three quarters of the way from 0 to 10.
  EXPECT_FLOAT_EQ(t.heightAt(2.5f, 3), 7.5f);
  EXPECT_FLOAT_EQ(t.heightAt(50, 0), 10) << "outside is clamped";
  // World x 100 is local 0, where the height is 5; the object's own y adds 10.
  EXPECT_FLOAT_EQ(t.worldHeightAt({100, 0, 0}), 15);
  EXPECT_LT(t.normalAt(0, 0).x, 0) << "the normal leans away from the rise";
  // A grid of 3 a side needs 9 values, so 2 are refused.
  EXPECT_FALSE(t.setSamples(3, {1, 2}));
}

TEST(TerrainTest, OutOfRangeFieldsAreClampedNotFatal) {
  Engine e;
  Terrain& t = e.createObject("T").addComponent<Terrain>();
  t.resolution = 0;
  t.octaves = 40;
  t.regenerate();
  EXPECT_EQ(t.sampleCount(), 2);
  EXPECT_EQ(t.samples().size(), 4u);
}

}  // namespace
}  // namespace fo
