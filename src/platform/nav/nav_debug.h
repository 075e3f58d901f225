#pragma once
// Debug drawing data: the navigation mesh as line segments.
#include <vector>

#include "platform/engine/math.h"
#include "platform/nav/nav_mesh.h"

namespace fo {

struct NavSegment {
  Vec3 a, b;
  bool boundary;  // an outer edge (a wall or the mesh rim), not one between polygons
};

// Every polygon edge once, in world space.
std::vector<NavSegment> navMeshEdges(const NavMesh& mesh);

}  // namespace fo
