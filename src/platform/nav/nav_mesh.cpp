/*
 * Answers nearest-point, path and walk-ray questions on a Detour mesh, and sets up the mesh and
 * query pair they run on. makeDetourMesh gives an empty pair, addDetourTile fills the mesh tile by
 * tile, and the NavMesh constructor takes the pair over. Each query first snaps its start to a
 * polygon and gives up when none is near.
 */
#include "platform/nav/nav_mesh.h"

#include <DetourCommon.h>

#include "platform/nav/detour_mesh.h"

namespace fo {
namespace {

constexpr int kQueryNodes = 4096;  // search nodes: enough for a path across a 512 m level
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

}  // namespace

std::unique_ptr<NavMesh::Impl> makeDetourMesh(const dtNavMeshParams& params) {
  auto impl = std::make_unique<NavMesh::Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->mesh || !impl->query) return nullptr;
  if (dtStatusFailed(impl->mesh->init(&params))) return nullptr;
  // The query keeps a pointer to the mesh, so the mesh is initialised first and has to stay alive
  // as long as the query is used.
  if (dtStatusFailed(impl->query->init(impl->mesh.get(), kQueryNodes))) return nullptr;
  return impl;
}

// Takes ownership of data either way: DT_TILE_FREE_DATA hands it to the mesh on success, and on
// failure it is freed here. Callers must not touch it after false.
bool addDetourTile(dtNavMesh& mesh, unsigned char* data, int size) {
  if (dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) return true;
  dtFree(data);
  return false;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::sampleNearest(Vec3 p, Vec3 halfExtent, Vec3& out) const {
  dtPolyRef ref = 0;
  Vec3 nearest;
  impl_->query->findNearestPoly(dt(p), dt(halfExtent), &impl_->filter, &ref, dt(nearest));
  // Detour looks at polygons whose bounds touch the box; the point it finds
  // on a large one may lie outside the box.
  if (!ref || glm::any(glm::greaterThan(glm::abs(nearest - p), halfExtent))) return false;
  out = nearest;
  return true;
}

bool NavMesh::findPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners, Vec3 halfExtent) const {
  corners.clear();
  dtNavMeshQuery& q = *impl_->query;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  q.findNearestPoly(dt(a), dt(halfExtent), &impl_->filter, &startRef, dt(start));
  q.findNearestPoly(dt(b), dt(halfExtent), &impl_->filter, &endRef, dt(end));
  if (!startRef || !endRef) return false;

  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  // An unreachable goal is still a success to Detour: the path then leads to the polygon it found
  // nearest the goal, so the last polygon is compared with endRef below.
  const dtStatus status =
      q.findPath(startRef, endRef, dt(start), dt(end), &impl_->filter, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // A partial path stops in its last polygon, at the point nearest the goal.
  if (polys[polyCount - 1] != endRef) q.closestPointOnPoly(polys[polyCount - 1], dt(end), dt(end), nullptr);

  float straight[kMaxCorners * 3];
  int cornerCount = 0;
  // Pulls the chain of polygons into a line with corners only where it must turn. A path with more
  // than 256 corners is cut at that number.
  q.findStraightPath(dt(start), dt(end), polys, polyCount, straight, nullptr, nullptr, &cornerCount, kMaxCorners);
  corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) corners.push_back(fromDt(straight + 3 * i));
  return cornerCount > 0;
}

bool NavMesh::raycast(Vec3 a, Vec3 b, Vec3* hit) const {
  dtNavMeshQuery& q = *impl_->query;
  dtPolyRef startRef = 0;
  Vec3 start;
  const Vec3 extent{0.5f, 2.0f, 0.5f};
  q.findNearestPoly(dt(a), dt(extent), &impl_->filter, &startRef, dt(start));
  if (!startRef) return false;
  float t = 0;
  Vec3 normal;
  dtPolyRef visited[kMaxPathPolys];
  int visitedCount = 0;
  q.raycast(startRef, dt(start), dt(b), &impl_->filter, &t, dt(normal), visited, &visitedCount, kMaxPathPolys);
  if (t >= 1.0f) return false;  // Detour says FLT_MAX when the ray reaches b
  // t is the fraction of the way from the snapped start to b: from x = 0 to x = 10, t = 0.25 gives
  // x = 2.5. The height lies on that straight line, not on the surface.
  if (hit) *hit = start + (b - start) * t;
  return true;
}

int NavMesh::tileCount() const {
  const dtNavMesh& m = *impl_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (m.getTile(i)->header) ++n;
  return n;
}

int NavMesh::polygonCount() const {
  const dtNavMesh& m = *impl_->mesh;
  int n = 0;
  for (int i = 0; i < m.getMaxTiles(); ++i)
    if (const dtMeshHeader* h = m.getTile(i)->header) n += h->polyCount;
  return n;
}

}  // namespace fo
