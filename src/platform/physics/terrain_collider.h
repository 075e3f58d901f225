#pragma once
// The ground of a level: a heightfield built from the Terrain component on the
// same object. Regenerating the terrain rebuilds the heightfield on the next
// physics step.
#include "platform/physics/collider.h"

namespace fo {

class Terrain;

class TerrainCollider : public Collider {
 public:
  TerrainCollider() { surface = "Ground"; }  // shots into the terrain raise dust
  static void describe(TypeBuilder<TerrainCollider>& t);
  ShapeDesc shape() const override;
  const char* invalidReason() const override;
  uint32_t revision() const override;

 private:
  const Terrain* terrain() const;
};

}  // namespace fo
