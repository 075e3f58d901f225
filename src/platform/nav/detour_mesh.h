#pragma once
// Inside the navigation folder only (and the benchmark that measures Detour
// itself): what a NavMesh holds, in Detour's own types.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

#include "platform/engine/math.h"
#include "platform/nav/nav_mesh.h"

namespace fo {

struct DetourMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct NavMesh::Impl {
  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query;  // shared by the const queries
  dtQueryFilter filter;
};

// An empty mesh laid out for `params`, with its query; nullptr on failure.
std::unique_ptr<NavMesh::Impl> makeDetourMesh(const dtNavMeshParams& params);
// Hands `data` (from dtAlloc) to the mesh; frees it when refused.
bool addDetourTile(dtNavMesh& mesh, unsigned char* data, int size);

inline const float* dt(const Vec3& v) { return &v.x; }
inline float* dt(Vec3& v) { return &v.x; }
inline Vec3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace fo
