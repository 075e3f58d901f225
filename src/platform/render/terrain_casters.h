#pragma once
// The ground's part in the sun's shadow map, so ridges shadow the valleys
// beyond them: a coarse copy of each terrain (cells of about kCellMetres),
// in tiles culled against the shadow box. Only the faces turned away from
// the sun are drawn: a heightfield shadows itself exactly where its slope
// turns away from the light, those faces are unlit anyway, and the lit
// ground (most of the map) costs no fill and cannot shadow itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/gl_mesh.h"
#include "platform/render/terrain_tiles.h"
#include "platform/render/tile_meshes.h"
#include "platform/render/view.h"

namespace fo {

class TerrainRenderer;

class TerrainCasters {
 public:
  static constexpr float kCellMetres = 4;

  TerrainCasters();
  ~TerrainCasters();
  TerrainCasters(const TerrainCasters&) = delete;
  TerrainCasters& operator=(const TerrainCasters&) = delete;

  struct Stats {
    int tiles = 0;
    int triangles = 0;
  };
  // `renderers` are this frame's live terrain renderers, drawn through the
  // shadow caster program in use. Caches of renderers not in the list are freed.
  Stats draw(const std::vector<const TerrainRenderer*>& renderers, const View& sun);

 private:
  struct Tile {
    TileMesh mesh;
    Vec3 boundsMin, boundsMax;  // terrain-local
    int triangles = 0;
  };
  struct Cached {
    const void* terrain = nullptr;
    uint32_t revision = 0;
    std::optional<CoveredArea> covered;
    std::vector<Tile> tiles;
    std::vector<std::unique_ptr<GlMesh>> meshes;  // the tiles'
    bool used = false;
  };
  void rebuild(Cached& c, const TerrainRenderer& r, std::optional<CoveredArea> covered);

  std::unordered_map<uint64_t, Cached> cache_;
};

}  // namespace fo
