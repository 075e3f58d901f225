/*
 * Builds navigation meshes from small soups and checks them through queries, as bytes and as debug
 * lines. A soup goes through NavMesh::build, which gives a mesh or null, and the tests then search
 * paths, cast rays and sample points on it. The byte tests rest on builds being repeatable: equal
 * input must give equal bytes for any number of threads. Expected values follow from the 30 m
 * field, the wall from x = -6 to 6, the 0.3 m cells and the 0.5 m agent radius.
 */
#include <gtest/gtest.h>

#include "nav_fixtures.h"
#include "platform/nav/nav_debug.h"
#include "platform/nav/nav_mesh.h"

namespace fo::test {
namespace {

NavBuildOptions oneThread() {
  NavBuildOptions o;
  o.threads = 1;
  return o;
}

// Adds up the legs between neighbouring corners; a list with no corner or just one gives 0.
float pathLength(const std::vector<Vec3>& c) {
  float d = 0;
  for (size_t i = 1; i < c.size(); ++i) d += glm::distance(c[i - 1], c[i]);
  return d;
}

TEST(NavMeshBuild, PathGoesAroundAnObstacleWall) {
  auto mesh = NavMesh::build(walledField(), {}, oneThread());
  ASSERT_NE(mesh, nullptr);
  // 30 m / 0.3 m is 100 cells a side, more than the 64 of one tile, so the field needs at least
  // two tiles each way.
  EXPECT_GT(mesh->tileCount(), 1) << "30 m at 0.3 m cells is several 64-cell tiles";

  std::vector<Vec3> corners;
  ASSERT_TRUE(mesh->findPath({0, 0, -8}, {0, 0, 8}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(glm::distance(corners.front(), Vec3(0, 0, -8)), 0, 0.2f);
  EXPECT_NEAR(glm::distance(corners.back(), Vec3(0, 0, 8)), 0, 0.2f);
  // Each half runs 6 m across and 8 m along, so the way round is at least 2 * 10 = 20 m, while the
  // straight line through the wall would be 16 m.
  EXPECT_GT(pathLength(corners), 2 * std::hypot(6.0f, 8.0f) - 0.5f) << "the way round the wall's end";
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    EXPECT_GE(std::abs(corners[i].x), 6.0f) << "every turn is beyond the wall's ends";

  Vec3 hit;
  EXPECT_TRUE(mesh->raycast({0, 0, -8}, {0, 0, 8}, &hit));
  // The wall's face is at z = -0.5 and the agent's radius keeps its centre another 0.5 m away, so
  // the hit belongs near -1. The tolerance is a little over one 0.3 m cell.
  EXPECT_NEAR(hit.z, -0.5f - 0.5f, 0.35f) << "stopped by the wall, one agent radius off it";
  EXPECT_FALSE(mesh->raycast({10, 0, -8}, {10, 0, 8})) << "clear beside the wall";
}

TEST(NavMeshBuild, ObstaclesAreNotSurfacesAndIgnoredTrianglesAreNotThere) {
  TriangleSoup s = field(10);
  addBox(s, {-2, 0, -2}, {2, 3, 2});
  // This floor hangs 6 m up and would be walkable if its triangles were not marked Ignore. At that
  // height the small search box below cannot reach the ground and find that instead.
  TriangleSoup ignoredFloor = field(5, 6);
  ignoredFloor.areas.assign(ignoredFloor.areas.size(), NavArea::Ignore);
  s.append(ignoredFloor);
  auto mesh = NavMesh::build(s, {}, oneThread());
  ASSERT_NE(mesh, nullptr);

  Vec3 out;
  EXPECT_TRUE(mesh->sampleNearest({5, 1, 5}, {0.5f, 2, 0.5f}, out));
  EXPECT_NEAR(out.y, 0, 0.25f);
  EXPECT_FALSE(mesh->sampleNearest({0, 3, 0}, {1, 0.5f, 1}, out)) << "nothing to stand on atop a rock";
  EXPECT_FALSE(mesh->sampleNearest({4, 6, 4}, {0.5f, 0.5f, 0.5f}, out)) << "an ignored floor is not walkable";
  // The rock covers 2 m each way from the origin and the search reaches 1 m, so open ground beside
  // it cannot answer.
  EXPECT_FALSE(mesh->sampleNearest({0, 0, 0}, {1, 1, 1}, out)) << "the ground under the rock is covered";
}

TEST(NavMeshBuild, NothingWalkableOrBadSettingsGiveNoMesh) {
  TriangleSoup onlyRocks;
  addBox(onlyRocks, {0, 0, 0}, {2, 2, 2});
  TriangleSoup ignored = field(5);
  ignored.areas.assign(2, NavArea::Ignore);
  NavMeshSettings badCell;
  badCell.cellSize = 0;
  LogCatcher log;
  EXPECT_EQ(NavMesh::build({}, {}), nullptr);
  EXPECT_EQ(NavMesh::build(onlyRocks, {}), nullptr);
  // Geometry is there in this case and in the rocks above, but none of it is walkable, which must
  // end like an empty soup: with null, not with an empty mesh.
  EXPECT_EQ(NavMesh::build(ignored, {}), nullptr);
  EXPECT_EQ(NavMesh::build(field(5), badCell), nullptr);
  EXPECT_TRUE(log.contains("settings out of range"));
}

TEST(NavMeshBuild, ThreadCountDoesNotChangeTheResultAndProgressRisesToOne) {
  std::vector<float> seen;
  NavBuildOptions four;
  four.threads = 4;
  four.progress = [&](float f) { seen.push_back(f); };
  auto a = NavMesh::build(walledField(), {}, oneThread());
  auto b = NavMesh::build(walledField(), {}, four);
  ASSERT_TRUE(a && b);
  // Tiles may finish in a different order on four threads, so equal bytes show that the order of
  // work does not reach the result.
  EXPECT_EQ(a->toBytes(), b->toBytes());
  ASSERT_FALSE(seen.empty());
  // Equal neighbours pass this check, so progress may repeat a value but must never fall back.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
}

TEST(NavMeshBytes, RoundTripIsExactAndDamageIsRefused) {
  auto mesh = NavMesh::build(walledField(), {}, oneThread());
  ASSERT_NE(mesh, nullptr);
  const std::vector<uint8_t> bytes = mesh->toBytes();
  auto back = NavMesh::fromBytes(bytes);
  ASSERT_NE(back, nullptr);
  // Writing the loaded mesh again must give the same bytes, so nothing is lost or reordered on the
  // way through.
  EXPECT_EQ(back->toBytes(), bytes);
  EXPECT_EQ(back->polygonCount(), mesh->polygonCount());

  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  auto with = [&](size_t at, uint8_t v) {
    auto b = bytes;
    b[at] = v;
    return b;
  };
  // The last offset is 4 + 4 + 20 + 8 + 3 = 39, the top byte of a four-byte little-endian count
  // that starts at 36. Setting it to 0x7f asks for over two billion tiles, which must be refused
  // from the bytes at hand and not tried.
  const std::vector<Damage> cases = {
      {"empty", {}},
      {"header only", {bytes.begin(), bytes.begin() + 8}},
      {"cut in a tile", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}},
      {"one byte short", {bytes.begin(), bytes.end() - 1}},
      {"trailing byte", [&] { auto b = bytes; b.push_back(0); return b; }()},
      {"wrong magic", with(0, 'X')},
      {"wrong version", with(4, 99)},
      {"tile count too big", with(4 + 4 + sizeof(float) * 5 + 8 + 3, 0x7f)},
  };
  for (const auto& c : cases) EXPECT_EQ(NavMesh::fromBytes(c.bytes), nullptr) << c.what;
}

TEST(NavMeshDebug, EdgesOutlineTheMeshOnceEach) {
  auto mesh = NavMesh::build(walledField(), {}, oneThread());
  ASSERT_NE(mesh, nullptr);
  const auto edges = navMeshEdges(*mesh);
  ASSERT_FALSE(edges.empty());
  int boundary = 0;
  float minX = 1e9f, maxX = -1e9f;
  for (size_t i = 0; i < edges.size(); ++i) {
    boundary += edges[i].boundary;
    minX = std::min({minX, edges[i].a.x, edges[i].b.x});
    maxX = std::max({maxX, edges[i].a.x, edges[i].b.x});
    for (size_t j = i + 1; j < edges.size(); ++j) {
      // Two polygons that share an edge run along it in opposite directions, so a duplicate has to
      // be looked for with the ends swapped too.
      const bool same = (edges[i].a == edges[j].a && edges[i].b == edges[j].b) ||
                        (edges[i].a == edges[j].b && edges[i].b == edges[j].a);
      ASSERT_FALSE(same) << "edge " << i << " drawn twice";
    }
  }
  EXPECT_GT(boundary, 0);
  EXPECT_LT(boundary, static_cast<int>(edges.size())) << "inner edges are not boundaries";
  // The rim keeps an agent radius (rounded up to cells) and a ledge cell in.
  EXPECT_NEAR(minX, -15 + 0.6f + 0.3f, 0.1f);
  // Both rims lie 14.1 m from the centre: the 0.5 m radius rounds up to two cells, 0.6 m, and the
  // ledge takes one cell more, 0.3 m.
  EXPECT_NEAR(maxX, 15 - 0.6f - 0.3f, 0.1f);
}

}  // namespace
}  // namespace fo::test
