/*
 * Draws a coarse copy of each terrain into the depth target that is bound. draw() rebuilds a
 * renderer's cached copy when its terrain, revision or covered area has changed, culls the tiles
 * against the sun's view and frees the cache entries it did not use. rebuild() picks every few
 * samples, gathers them into tiles on the CPU and has uploadTiles() pack those into meshes that
 * the cache entry owns.
 */
#include "platform/render/terrain_casters.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/terrain_renderer.h"
#include "platform/terrain/terrain.h"

namespace fo {
namespace {
constexpr int kTileCells = 8;  // coarse cells per tile side (about 32 m), culled finely against the box
}  // namespace

TerrainCasters::TerrainCasters() = default;
TerrainCasters::~TerrainCasters() = default;

// The keys are stored before the early return, so a terrain with fewer than two samples is cached
// as empty instead of being rebuilt on every draw.
void TerrainCasters::rebuild(Cached& c, const TerrainRenderer& r, std::optional<CoveredArea> covered) {
  const Terrain& t = *r.terrain();
  c.terrain = &t;
  c.revision = t.revision();
  c.covered = covered;
  c.tiles.clear();
  c.meshes.clear();
  const int last = t.sampleCount() - 1;
  if (last < 1) return;
  const float cell = std::max(t.sizeX, t.sizeZ) / static_cast<float>(last);
  // Cells of 2 m give a step of 2; cells of 10 m round to 0 and are held at 1, since the loop
  // below would not end on a step of 0.
  const int step = std::max(1, static_cast<int>(std::lround(kCellMetres / std::max(cell, 1e-3f))));
  // Coarse sample columns and rows; the last one always ends on the edge.
  std::vector<int> at;
  // With last = 10 and step = 4 this gives 0, 4, 8, 10: the final cell is narrower, but the copy
  // still reaches the border.
  for (int i = 0; i < last; i += step) at.push_back(i);
  at.push_back(last);
  const int cells = static_cast<int>(at.size()) - 1;
  auto isCovered = [&](Vec3 a, Vec3 b) {
    // Only cells wholly inside the area are left out; one that straddles its edge still casts.
    return covered && std::min(a.x, b.x) >= covered->minX && std::max(a.x, b.x) <= covered->maxX &&
           std::min(a.z, b.z) >= covered->minZ && std::max(a.z, b.z) <= covered->maxZ;
  };
  std::vector<TerrainTile> built;
  for (int tz = 0; tz < cells; tz += kTileCells)
    for (int tx = 0; tx < cells; tx += kTileCells) {
      std::vector<GpuVertex> vertices;
      std::vector<uint32_t> indices;
      // Neighbouring tiles each hold their shared border vertices, so a full tile has 9 x 9
      // vertices for its 8 x 8 cells.
      const int nx = std::min(kTileCells, cells - tx), nz = std::min(kTileCells, cells - tz);
      for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
          vertices.push_back({t.samplePosition(at[tx + x], at[tz + z]), {0, 1, 0}, {255, 255, 255, 255}});
      const auto row = static_cast<uint32_t>(nx + 1);
      for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
          const auto i = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
          if (isCovered(vertices[i].position, vertices[i + row + 1].position)) continue;
          // The winding of the drawn terrain: upward faces are the ones culled below.
          indices.insert(indices.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
        }
      if (indices.empty()) continue;
      TerrainTile tile{std::move(vertices), std::move(indices), Vec3(1e30f), Vec3(-1e30f)};
      for (const GpuVertex& v : tile.vertices) {
        tile.boundsMin = glm::min(tile.boundsMin, v.position);
        tile.boundsMax = glm::max(tile.boundsMax, v.position);
      }
      built.push_back(std::move(tile));
    }
  // uploadTiles() returns one entry per tile in the same order, which lets index i pair meshes
  // with bounds.
  const std::vector<TileMesh> meshes = uploadTiles(built, c.meshes);
  for (size_t i = 0; i < built.size(); ++i)
    c.tiles.push_back({meshes[i], built[i].boundsMin, built[i].boundsMax, meshes[i].indexCount / 3});
}

TerrainCasters::Stats TerrainCasters::draw(const std::vector<const TerrainRenderer*>& renderers, const View& sun) {
  Stats stats;
  for (auto& [id, c] : cache_) c.used = false;
  // Faces the sun looks down on are the lit ones: they are left out.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const TerrainRenderer* r : renderers) {
    const Terrain* t = r->terrain();
    // A renderer skipped here keeps used = false, so its copy is freed below and built afresh when
    // it is next drawn.
    if (!t || !sun.camera.drawsLayer(r->object().layer)) continue;
    Cached& c = cache_[r->id()];
    c.used = true;
    const std::optional<CoveredArea> covered = coveredArea(*r, renderers);
    if (c.terrain != t || c.revision != t->revision() || c.covered != covered) rebuild(c, *r, covered);
    const Mat4 model = r->transform().localToWorld();
    // Taking the model matrix into the frustum lets the terrain-local boxes be tested as they are.
    const Frustum local(sun.viewProjection * model);
    for (const Tile& tile : c.tiles) {
      if (!local.intersectsBox(tile.boundsMin, tile.boundsMax)) continue;
      tile.mesh.draw(model, Vec4(1));
      ++stats.tiles;
      stats.triangles += tile.triangles;
    }
  }
  glDisable(GL_CULL_FACE);
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.used; });
  return stats;
}

}  // namespace fo
