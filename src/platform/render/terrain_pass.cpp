/*
 * Draws the visible terrain tiles of one engine from near to far. beginFrame() gathers the live
 * renderers and has to run before draw(), which walks that list, fetches tiles through tilesFor(),
 * culls them and picks a level of detail for each. The tiles of all terrains are then sorted
 * together, so a near tile of one can hide a far tile of another. The entries of visible_ point
 * into models_ and cache_ and are good only within one draw().
 */
#include "platform/render/terrain_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/terrain_renderer.h"
#include "platform/terrain/terrain.h"

namespace fo {

TerrainPass::TerrainPass() = default;
TerrainPass::~TerrainPass() = default;

void TerrainPass::beginFrame(const Engine& engine) {
  renderers_.clear();
  // The live list is shared between engines, so those of other engines are filtered out.
  for (const TerrainRenderer* r : LiveList<TerrainRenderer>::all())
    if (&r->engine() == &engine) renderers_.push_back(r);
  for (auto& [id, c] : cache_) c.used = false;
  for (const TerrainRenderer* r : renderers_)
    if (auto it = cache_.find(r->id()); it != cache_.end()) it->second.used = true;
  std::erase_if(cache_, [](const auto& entry) { return !entry.second.used; });
}

TerrainPass::Cached& TerrainPass::tilesFor(const TerrainRenderer& r, const std::vector<const TerrainRenderer*>& all) {
  Cached& c = cache_[r.id()];
  c.used = true;
  const Terrain* t = r.terrain();
  // Clamped before the comparison below, so that an out-of-range setting matches the cached value
  // and does not force a rebuild each time.
  const int quads = std::clamp(r.tileQuads, 1, 256);
  const GroundLayers layers = r.layers();
  const std::optional<CoveredArea> covered = coveredArea(r, all);
  const bool coarse = r.lodDistance > 0;
  if (!t || (c.terrain == t && c.revision == t->revision() && c.tileQuads == quads && c.layers == layers &&
             c.covered == covered && c.coarse == coarse))
    return c;
  c.terrain = t;
  c.revision = t->revision();
  c.tileQuads = quads;
  c.layers = layers;
  c.covered = covered;
  c.coarse = coarse;
  for (std::vector<GpuTile>& tiles : c.tiles) tiles.clear();
  c.meshes.clear();
  // Steps 1, 2 and 4. The levels share c.meshes, so they are freed and rebuilt together.
  for (int level = 0; level < 3; ++level) {
    if (level > 0 && !coarse) continue;
    const std::vector<TerrainTile> built = buildTerrainTiles(*t, quads, layers, covered, {1 << level, coarse});
    const std::vector<TileMesh> meshes = uploadTiles(built, c.meshes);
    for (size_t i = 0; i < built.size(); ++i) c.tiles[level].push_back({meshes[i], built[i].boundsMin, built[i].boundsMax});
  }
  return c;
}

DrawCount TerrainPass::draw(const Engine& engine, const View& view, const GlProgram& program) {
  program.set("uUnlit", 0.0f);
  visible_.clear();
  models_.clear();
  models_.reserve(renderers_.size());  // visible_ points into it
  for (const TerrainRenderer* r : renderers_) {
    if (&r->engine() != &engine || !view.camera.drawsLayer(r->object().layer)) continue;
    // unordered_map leaves its entries in place as it grows, so mesh pointers already in visible_
    // survive entries added for later renderers.
    const Cached& c = tilesFor(*r, renderers_);
    if (c.tiles[0].empty()) continue;
    const float lod = r->lodDistance * view.lodScale;
    models_.push_back(r->transform().localToWorld());
    const Mat4& model = models_.back();
    // Tiles are culled in the terrain's own space, where their boxes are tight.
    const Frustum local(view.viewProjection * model);
    for (size_t i = 0; i < c.tiles[0].size(); ++i) {
      // The full-detail box decides culling and distance whichever level is drawn; index i names
      // the same tile at each level.
      const GpuTile& tile = c.tiles[0][i];
      if (!local.intersectsBox(tile.boundsMin, tile.boundsMax)) continue;
      // Ordered by the nearest point of the tile's box: the tile underfoot comes first.
      const Vec3 a(model * Vec4(tile.boundsMin, 1)), b(model * Vec4(tile.boundsMax, 1));
      // Clamping the camera to the box gives its nearest point, and a camera inside the box gets
      // distance 0.
      const Vec3 nearest = glm::clamp(view.position, glm::min(a, b), glm::max(a, b));
      const float distance = glm::length(nearest - view.position);
      // With lodDistance 100 and lodScale 0.5, lod is 50: a tile at 40 m takes level 0, at 80 m
      // level 1, at 120 m level 2. A coarse view takes level 2 at any distance, provided the
      // renderer has those levels.
      const int level = !c.coarse ? 0 : view.coarse ? 2 : distance <= lod ? 0 : distance <= 2 * lod ? 1 : 2;
      visible_.push_back({distance, &c.tiles[level][i].mesh, &model});
    }
  }
  std::sort(visible_.begin(), visible_.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
  DrawCount count;
  for (const Visible& v : visible_) {
    v.mesh->draw(*v.model, Vec4(1));
    count.addDraw(v.mesh->indexCount, v.mesh->vertexCount);
  }
  return count;
}

}  // namespace fo
