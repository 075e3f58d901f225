#pragma once
// Draws the Terrain on the same object, in tiles culled against each
// camera's view. The tiles are rebuilt when the terrain regenerates.
#include <cstdint>

#include "platform/engine/type_info.h"

namespace fo {

class Terrain;

class TerrainRenderer : public Component {
 public:
  int tileQuads = 32;  // sample cells per tile side, 1..256; smaller culls finer but draws more often

  TerrainRenderer();
  static void describe(TypeBuilder<TerrainRenderer>& t);
  void onEnable() override;
  void onDisable() override;
  ~TerrainRenderer() override;

  Terrain* terrain() const;  // nullptr (reported once) when the object has none
  uint64_t id() const { return id_; }  // unique in the process, for caches of its tiles

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
  uint64_t id_;
};

}  // namespace fo
