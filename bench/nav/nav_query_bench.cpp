// A path across the level: nearest polygons, the polygon path and its
// corners, through NavMesh::findPath and straight through Detour.
#include <benchmark/benchmark.h>

#include "bench_level.h"
#include "platform/nav/detour_mesh.h"

namespace fo::bench {
namespace {

// Both benchmarks cycle through the same 64 start and goal pairs, made from the same two seeds, so
// iteration 64 asks again for the path of iteration 0. Each reports its average corner count,
// which shows whether the two found paths of like shape.
constexpr int kPairs = 64;

void ourPath(benchmark::State& state) {
  const NavMesh& mesh = *levelMesh();
  const auto from = pointsOnMesh(mesh, kPairs, 21), to = pointsOnMesh(mesh, kPairs, 22);
  // Declared outside the loop so one vector serves all the queries.
  std::vector<Vec3> corners;
  size_t i = 0, cornerCount = 0;
  for (auto _ : state) {
    mesh.findPath(from[i % kPairs], to[i % kPairs], corners);
    cornerCount += corners.size();
    ++i;
  }
  state.counters["corners"] = static_cast<double>(cornerCount) / static_cast<double>(state.iterations());
}

void detourPath(benchmark::State& state) {
  const NavMesh& mesh = *levelMesh();
  const auto from = pointsOnMesh(mesh, kPairs, 21), to = pointsOnMesh(mesh, kPairs, 22);
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> q(dtAllocNavMeshQuery());
  q->init(mesh.impl().mesh.get(), 4096);
  dtQueryFilter filter;
  const float extent[3] = {1, 2, 1};
  dtPolyRef polys[1024];
  // Three floats per corner, for the 256 corners findStraightPath is allowed below.
  float straight[256 * 3];
  size_t i = 0, cornerCount = 0;
  for (auto _ : state) {
    const Vec3 a = from[i % kPairs], b = to[i % kPairs];
    ++i;
    dtPolyRef sr = 0, er = 0;
    float sp[3], ep[3];
    q->findNearestPoly(&a.x, extent, &filter, &sr, sp);
    q->findNearestPoly(&b.x, extent, &filter, &er, ep);
    int np = 0, ns = 0;
    q->findPath(sr, er, sp, ep, &filter, polys, &np, 1024);
    // The path ends short of the goal's polygon when the goal can't be reached or the path needs
    // more than 1024 polygons. The end point is then moved onto the last polygon that was reached,
    // so the straight path ends inside the corridor.
    if (np && polys[np - 1] != er) q->closestPointOnPoly(polys[np - 1], ep, ep, nullptr);
    q->findStraightPath(sp, ep, polys, np, straight, nullptr, nullptr, &ns, 256);
    cornerCount += static_cast<size_t>(ns);
  }
  state.counters["corners"] = static_cast<double>(cornerCount) / static_cast<double>(state.iterations());
}

BENCHMARK(ourPath)->Name("FindPath/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(detourPath)->Name("FindPath/detour")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fo::bench
