// CPU-side geometry the renderer relies on: primitives, terrain tiles and
// text layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/font_atlas.h"
#include "platform/render/mesh_data.h"
#include "platform/render/terrain_tiles.h"
#include "platform/terrain/terrain.h"

namespace fo::test {
namespace {

TEST(Primitives, FitTheUnitCubeWithOutwardNormals) {
  for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Cone,
                        MeshKind::Plane}) {
    const MeshData m = buildPrimitive(kind, 3);
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    // Culling bounds assume the unit cube.
    EXPECT_GE(lo.x, -0.5f - 1e-5f);
    EXPECT_LE(hi.y, 0.5f + 1e-5f);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    // Convex and centred: each triangle faces away from the centre.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                 c = m.vertices[m.indices[t + 2]].position;
      const Vec3 n = glm::cross(b - a, c - a);
      if (glm::length(n) < 1e-7f) continue;  // a pole's collapsed triangle
      const Vec3 shared = m.vertices[m.indices[t]].normal + m.vertices[m.indices[t + 1]].normal;
      EXPECT_GE(glm::dot(shared, (a + b + c) / 3.0f), -1e-4f) << "normal points inwards, triangle " << t / 3;
    }
  }
}

TEST(TerrainTiles, CoverEverySampleOnceBorderShared) {
  Engine engine;
  Terrain& t = engine.createObject("T").addComponent<Terrain>();
  std::vector<float> heights(9 * 9);
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>(i % 9);  // rises along x
  ASSERT_TRUE(t.setSamples(9, heights));
  const auto tiles = buildTerrainTiles(t, 3);
  ASSERT_EQ(tiles.size(), 9u) << "8 cells a side in tiles of 3: 3 x 3 tiles, the last ones narrower";
  size_t triangles = 0;
  for (const TerrainTile& tile : tiles) triangles += tile.indices.size() / 3;
  EXPECT_EQ(triangles, 8u * 8 * 2);
  // Colour follows height from lowColor to highColor.
  const GpuVertex& lowest = tiles.front().vertices.front();
  const GpuVertex& highest = tiles[2].vertices[2];  // x = 8 on the first row of the third tile (x 6..8)
  EXPECT_EQ(lowest.color[1], static_cast<uint8_t>(t.lowColor.g * 255 + 0.5f));
  EXPECT_EQ(highest.color[1], static_cast<uint8_t>(t.highColor.g * 255 + 0.5f));
  EXPECT_FLOAT_EQ(tiles[2].boundsMax.y, 8);
  EXPECT_FLOAT_EQ(tiles[0].boundsMin.y, 0);
}

// A backdrop terrain runs on under the play area: the cells a higher
// terrain covers are left out, and tiles left with none are not made.
TEST(TerrainTiles, CellsUnderACoveringTerrainAreLeftOut) {
  Engine engine;
  Terrain& t = engine.createObject("T").addComponent<Terrain>();
  t.sizeX = t.sizeZ = 8;  // one metre a cell, local -4..4
  ASSERT_TRUE(t.setSamples(9, std::vector<float>(81, 0.0f)));
  auto triangles = [](const std::vector<TerrainTile>& tiles) {
    size_t n = 0;
    for (const TerrainTile& tile : tiles) n += tile.indices.size() / 3;
    return n;
  };
  auto vertices = [](const std::vector<TerrainTile>& tiles) {
    size_t n = 0;
    for (const TerrainTile& tile : tiles) n += tile.vertices.size();
    return n;
  };
  struct Case {
    CoveredArea area;
    size_t tiles, triangles, vertices;  // vertices: those the left cells still use, the rest go
  };
  const Case cases[] = {
      {{-4, -4, 4, 4}, 0, 0, 0},                            // all of it
      {{-4, -4, 0, 4}, 2, 8 * 4 * 2, 2 * 25},               // the left half: its two tiles go
      {{-1.5f, -1.5f, 1.5f, 1.5f}, 4, (64 - 4) * 2, 4 * 24},  // only the four cells wholly inside; the centre sample
      {{-3, -3, 3, 3}, 4, (64 - 36) * 2, 4 * (25 - 9)},     // each tile's inner 3 x 3 samples
      {{10, 10, 20, 20}, 4, 64 * 2, 4 * 25},                // beside it: nothing
  };
  for (const Case& c : cases) {
    const auto tiles = buildTerrainTiles(t, 4, {}, c.area);
    EXPECT_EQ(tiles.size(), c.tiles) << c.area.minX << " " << c.area.maxX;
    EXPECT_EQ(triangles(tiles), c.triangles) << c.area.minX << " " << c.area.maxX;
    EXPECT_EQ(vertices(tiles), c.vertices) << c.area.minX << " " << c.area.maxX;
  }
}

// Far tiles draw every second or fourth sample: the same tiles, fewer
// vertices, and on each edge a neighbour shares a skirt that reaches below
// whatever line the neighbour draws there, whichever step it is at.
TEST(TerrainTiles, CoarserStepsThinTheSameTilesAndTheirSkirtsCloseTheCracks) {
  Engine engine;
  Terrain& t = engine.createObject("T").addComponent<Terrain>();
  t.sizeX = t.sizeZ = 16;  // one metre a cell, local -8..8
  std::vector<float> heights(17 * 17);
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>((i * 7919) % 13) * 0.5f;  // bumpy
  ASSERT_TRUE(t.setSamples(17, heights));
  const auto full = buildTerrainTiles(t, 8);
  ASSERT_EQ(full.size(), 4u);
  for (int step : {1, 2, 4}) {
    const auto tiles = buildTerrainTiles(t, 8, {}, std::nullopt, {step, true});
    ASSERT_EQ(tiles.size(), 4u) << "step " << step;
    const size_t side = 8 / step + 1, cells = (side - 1) * (side - 1);
    // Two of a tile's four edges are inner ones, each with a skirt below its samples.
    EXPECT_EQ(tiles[0].vertices.size(), side * side + 2 * side) << "step " << step;
    EXPECT_EQ(tiles[0].indices.size(), (cells + 2 * (side - 1)) * 6) << "step " << step;
    EXPECT_FLOAT_EQ(tiles[0].boundsMax.y, full[0].boundsMax.y) << "step " << step;
    // The first tile's edge at x = 0 (sample 8) meets the second tile: its
    // skirt hangs below every sample along that edge, so below any line
    // between them.
    float edgeLow = 1e9f;
    for (int z = 0; z <= 8; ++z) edgeLow = std::min(edgeLow, heights[static_cast<size_t>(z) * 17 + 8]);
    for (size_t i = tiles[0].vertices.size() - side; i < tiles[0].vertices.size(); ++i) {  // the last skirt
      const Vec3 p = tiles[0].vertices[i].position;
      EXPECT_NEAR(p.x, 0, 1e-4f);
      EXPECT_LT(p.y, edgeLow) << "step " << step << " z " << p.z;
    }
  }
}

class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!atlas.load(FontAtlas::findFont(false), FontAtlas::findFont(true), error)) GTEST_SKIP() << error;
  }
  // Left, right, top and bottom of the glyphs of `text`.
  Vec4 extent(const std::string& text, ui::Align align, bool bold = false) {
    std::vector<GlyphQuad> quads;
    atlas.layout({100, 100, 400, 200, text, 32, Color{}, align, bold}, quads);
    Vec4 e(1e9f, -1e9f, 1e9f, -1e9f);
    for (const GlyphQuad& q : quads) e = {std::min(e.x, q.x0), std::max(e.y, q.x1), std::min(e.z, q.y0), std::max(e.w, q.y1)};
    return e;
  }
  FontAtlas atlas;
};

TEST_F(TextLayout, AlignsInItsBoxAndCentresLinesVertically) {
  const Vec4 left = extent("Ammo 30", ui::Align::Left);
  const Vec4 centre = extent("Ammo 30", ui::Align::Center);
  const Vec4 right = extent("Ammo 30", ui::Align::Right);
  EXPECT_NEAR(left.x, 100, 4);
  EXPECT_NEAR(right.y, 500, 4);
  EXPECT_NEAR((centre.x + centre.y) / 2, 300, 4);
  EXPECT_NEAR(centre.y - centre.x, left.y - left.x, 0.5f) << "same width wherever it sits";
  EXPECT_NEAR((centre.z + centre.w) / 2, 200, 8) << "one line sits in the middle of the box";

  const Vec4 two = extent("Ammo\n30", ui::Align::Center);
  EXPECT_GT(two.w - two.z, 1.8f * (centre.w - centre.z)) << "a second line below the first";
  EXPECT_NEAR((two.z + two.w) / 2, 200, 10);
  EXPECT_GT(atlas.measure("Ammo 30", 32, true), atlas.measure("Ammo 30", 32, false)) << "bold is wider";
  EXPECT_NEAR(atlas.measure("Ammo 30", 64, false), 2 * atlas.measure("Ammo 30", 32, false), 2);
}

}  // namespace
}  // namespace fo::test
