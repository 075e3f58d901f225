// Terrain tiles packed into shared meshes: a mesh takes tiles while two-byte
// indices can number its vertices, and each tile keeps its own range.
#include <gtest/gtest.h>

#include "platform/render/tile_meshes.h"
#include "render_support.h"

namespace fo::test {
namespace {

TerrainTile tileOf(size_t vertices, size_t triangles) {
  TerrainTile t{std::vector<GpuVertex>(vertices), {}, Vec3(0), Vec3(1)};
  for (size_t i = 0; i < triangles; ++i)
    t.indices.insert(t.indices.end(), {0, static_cast<uint32_t>(vertices - 2), static_cast<uint32_t>(vertices - 1)});
  return t;
}

TEST(TileMeshes, TilesShareAMeshUntilItsIndicesWouldOverflowAndKeepTheirRanges) {
  FO_WINDOW_OR_SKIP(window, false);
  // 40000 + 25536 vertices fill one mesh exactly; the third tile starts the next.
  const std::vector<TerrainTile> tiles = {tileOf(40000, 2), tileOf(25536, 3), tileOf(10, 1), tileOf(70000, 1)};
  std::vector<std::unique_ptr<GlMesh>> meshes;
  const std::vector<TileMesh> parts = uploadTiles(tiles, meshes);
  ASSERT_EQ(parts.size(), 4u);
  ASSERT_EQ(meshes.size(), 3u);  // a tile too big for two-byte indices gets a mesh of its own
  struct Want {
    size_t mesh;
    int firstIndex, indexCount, vertexCount;
  };
  const Want want[] = {{0, 0, 6, 40000}, {0, 6, 9, 25536}, {1, 0, 3, 10}, {2, 0, 3, 70000}};
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i].mesh, meshes[want[i].mesh].get()) << "tile " << i;
    EXPECT_EQ(parts[i].firstIndex, want[i].firstIndex) << "tile " << i;
    EXPECT_EQ(parts[i].indexCount, want[i].indexCount) << "tile " << i;
    EXPECT_EQ(parts[i].vertexCount, want[i].vertexCount) << "tile " << i;
  }
  EXPECT_EQ(meshes[0]->vertexCount(), 65536);
  EXPECT_EQ(meshes[0]->indexCount(), 15);
}

}  // namespace
}  // namespace fo::test
