#pragma once
// Draws the Terrain on the same object, in tiles culled against each
// camera's view, painted with the ground's materials: the terrain's own
// lowColor..highColor gradient, rock on steep slopes, a peak cover (snow)
// high up and a lowland cover (sand, mud) low down, in patches. The tiles are rebuilt
// when the terrain regenerates. Where another terrain lies over this one
// (a backdrop under the play area), the cells it covers are not drawn.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/type_info.h"
#include "platform/render/terrain_tiles.h"

namespace fo {

class Terrain;

class TerrainRenderer : public Component {
 public:
  int tileQuads = 32;  // sample cells per tile side, 1..256; smaller culls finer but draws more often
  Color rockColor{0.45f, 0.43f, 0.4f, 1};
  float rockSlope = 90;      // degrees from level where rock takes over; 90: no rock
  Color peakColor{0.95f, 0.96f, 1, 1};
  float peakHeight = 2;      // share of the height span above which the peak cover lies; > 1: none
  Color lowlandColor{0.6f, 0.5f, 0.35f, 1};
  float lowlandHeight = -1;  // share of the height span below which the lowland cover lies; < 0: none
  float patches = 0.1f;      // how far (a share) the colour strays in patches a few cells across
  // Metres from the camera (times the graphics quality's lodScale) beyond
  // which a tile draws every second sample, and every fourth beyond twice
  // that; 0 draws every sample at any distance.
  float lodDistance = 0;

  TerrainRenderer();
  static void describe(TypeBuilder<TerrainRenderer>& t);
  void onEnable() override;
  void onDisable() override;
  ~TerrainRenderer() override;

  GroundLayers layers() const;
  Terrain* terrain() const;  // nullptr (reported once) when the object has none
  uint64_t id() const { return id_; }  // unique in the process, for caches of its tiles

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
  uint64_t id_;
};

// The part of `below`'s local x/z that a higher, unrotated terrain of `all`
// covers: the play area's ground over the backdrop that runs on under it.
std::optional<CoveredArea> coveredArea(const TerrainRenderer& below, const std::vector<const TerrainRenderer*>& all);

}  // namespace fo
