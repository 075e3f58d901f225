#pragma once
// Triangle meshes of the primitive shapes, built on the CPU. Each is centred
// on the origin with unit size (1 m across, 1 m tall) so one copy serves
// every renderer through its model matrix; only the capsule, whose caps must
// stay round, depends on its proportions.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

namespace fo {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // counter-clockwise seen from outside, in a left-handed view
};

// `heightRatio` (capsule only) is height / diameter, >= 1.
MeshData buildPrimitive(MeshKind kind, float heightRatio = 2);

}  // namespace fo
