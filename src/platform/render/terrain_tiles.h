#pragma once
// A terrain's samples cut into square tiles that are culled one by one: on a
// software rasteriser the cost is per vertex, so hills behind the camera
// must not be sent at all.
#include <optional>
#include <vector>

#include "platform/render/gl_mesh.h"

namespace fo {

class Terrain;

struct TerrainTile {
  std::vector<GpuVertex> vertices;  // terrain-local space
  std::vector<uint32_t> indices;
  Vec3 boundsMin, boundsMax;        // terrain-local
};

// The ground's materials over the terrain's own lowColor..highColor
// gradient: rock where the slope is steep, a peak cover (snow) high up and
// a lowland one (sand, mud) low down, each blended over a short band.
struct GroundLayers {
  Color rock{0.45f, 0.43f, 0.4f, 1};
  float rockSlope = 90;      // degrees from level where rock takes over; 90: never
  Color peak{0.95f, 0.96f, 1, 1};
  float peakHeight = 2;      // share of the height span above which the peak cover lies; > 1: none
  Color lowland{0.6f, 0.5f, 0.35f, 1};
  float lowlandHeight = -1;  // share of the height span below which the lowland cover lies; < 0: none
  float patches = 0;         // how far (a share) the colour strays in patches a few cells across
  bool operator==(const GroundLayers&) const = default;
};

// A rectangle of the terrain's local x/z that another terrain covers from
// above: its cells are left out.
struct CoveredArea {
  float minX, minZ, maxX, maxZ;
  bool operator==(const CoveredArea&) const = default;
};

// How finely far tiles are drawn: every `step`-th sample, and with
// `skirts` a strip hanging from each inner edge, deep enough to hide the
// cracks where a tile meets a neighbour drawn at another step.
struct TileDetail {
  int step = 1;
  bool skirts = false;
};

// Tiles of at most `quadsPerSide` x `quadsPerSide` sample cells, coloured
// from lowColor at the lowest sample to highColor at the highest, then
// painted with `layers`. Cells wholly inside `covered` are left out, and
// tiles left with none are dropped; which tiles those are does not depend
// on `detail`, so the tiles of every step line up one for one.
std::vector<TerrainTile> buildTerrainTiles(const Terrain& terrain, int quadsPerSide = 32,
                                           const GroundLayers& layers = {},
                                           std::optional<CoveredArea> covered = std::nullopt,
                                           TileDetail detail = {});

}  // namespace fo
