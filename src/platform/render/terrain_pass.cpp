#include "platform/render/terrain_pass.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/terrain_renderer.h"
#include "platform/render/terrain_tiles.h"
#include "platform/terrain/terrain.h"

namespace fo {

TerrainPass::TerrainPass() = default;
TerrainPass::~TerrainPass() = default;

void TerrainPass::beginFrame(const Engine& engine) {
  for (auto& [id, c] : cache_) c.used = false;
  for (const TerrainRenderer* r : LiveList<TerrainRenderer>::all())
    if (&r->engine() == &engine)
      if (auto it = cache_.find(r->id()); it != cache_.end()) it->second.used = true;
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.used; });
}

TerrainPass::Cached& TerrainPass::tilesFor(const TerrainRenderer& r) {
  Cached& c = cache_[r.id()];
  c.used = true;
  const Terrain* t = r.terrain();
  const int quads = std::clamp(r.tileQuads, 1, 256);
  if (!t || (c.terrain == t && c.revision == t->revision() && c.tileQuads == quads)) return c;
  c.terrain = t;
  c.revision = t->revision();
  c.tileQuads = quads;
  c.tiles.clear();
  for (const TerrainTile& tile : buildTerrainTiles(*t, quads))
    c.tiles.push_back({std::make_unique<GlMesh>(tile.vertices, tile.indices, nullptr), tile.boundsMin, tile.boundsMax});
  return c;
}

int TerrainPass::draw(const Engine& engine, const View& view, const GlProgram& lit) {
  int drawn = 0;
  lit.set("uUnlit", 0.0f);
  for (const TerrainRenderer* r : LiveList<TerrainRenderer>::all()) {
    if (&r->engine() != &engine || !view.camera.drawsLayer(r->object().layer)) continue;
    const Cached& c = tilesFor(*r);
    if (c.tiles.empty()) continue;
    const Mat4 model = r->transform().localToWorld();
    // Tiles are culled in the terrain's own space, where their boxes are tight.
    const Frustum local(view.viewProjection * model);
    for (const GpuTile& tile : c.tiles) {
      if (!local.intersectsBox(tile.boundsMin, tile.boundsMax)) continue;
      tile.mesh->draw(model, Vec4(1));
      ++drawn;
    }
  }
  return drawn;
}

}  // namespace fo
