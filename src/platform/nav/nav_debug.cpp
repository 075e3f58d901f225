#include "platform/nav/nav_debug.h"

#include "platform/nav/detour_mesh.h"

namespace fo {
namespace {

// The polygon across edge `e`, or 0 when the edge is a boundary.
dtPolyRef neighbourAcross(const dtMeshTile& tile, dtPolyRef base, const dtPoly& poly, int e) {
  const unsigned short nei = poly.neis[e];
  if (nei == 0) return 0;
  if (!(nei & DT_EXT_LINK)) return base | static_cast<dtPolyRef>(nei - 1);
  for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile.links[l].next)
    if (tile.links[l].edge == e) return tile.links[l].ref;
  return 0;  // a tile edge with nothing built beyond it
}

}  // namespace

std::vector<NavSegment> navMeshEdges(const NavMesh& mesh) {
  std::vector<NavSegment> out;
  const dtNavMesh& m = *mesh.impl().mesh;
  for (int ti = 0; ti < m.getMaxTiles(); ++ti) {
    const dtMeshTile* tile = m.getTile(ti);
    if (!tile->header) continue;
    const dtPolyRef base = m.getPolyRefBase(tile);
    for (int pi = 0; pi < tile->header->polyCount; ++pi) {
      const dtPoly& poly = tile->polys[pi];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyRef self = base | static_cast<dtPolyRef>(pi);
      for (int e = 0; e < poly.vertCount; ++e) {
        // A shared edge is drawn once, by the polygon with the lower reference.
        const dtPolyRef other = neighbourAcross(*tile, base, poly, e);
        if (other != 0 && other < self) continue;
        const float* a = &tile->verts[poly.verts[e] * 3];
        const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
        out.push_back({fromDt(a), fromDt(b), other == 0});
      }
    }
  }
  return out;
}

}  // namespace fo
