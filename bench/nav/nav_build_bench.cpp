// Building the level's mesh: cold on 1 and 4 threads, and loaded from the
// cache file on a second run.
#include <benchmark/benchmark.h>

#include "bench_level.h"

namespace fo::bench {
namespace {

void coldBuild(benchmark::State& state) {
  const TriangleSoup soup = terrainWithBoxes();
  NavBuildOptions o;
  o.threads = static_cast<int>(state.range(0));
  int polys = 0, tiles = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::build(soup, {}, o);
    polys = mesh ? mesh->polygonCount() : 0;
    tiles = mesh ? mesh->tileCount() : 0;
  }
  state.counters["polygons"] = polys;
  state.counters["tiles"] = tiles;
  state.counters["triangles"] = static_cast<double>(soup.triangleCount());
}

void cachedLoad(benchmark::State& state) {
  const TriangleSoup soup = terrainWithBoxes();
  NavBuildOptions o;
  o.cacheDir = benchCacheDir();
  loadOrBuildNavMesh(soup, {}, o);  // the first run's build, untimed
  NavCacheOutcome outcome{};
  for (auto _ : state) benchmark::DoNotOptimize(loadOrBuildNavMesh(soup, {}, o, &outcome));
  if (outcome != NavCacheOutcome::Loaded) state.SkipWithError("the cache was not used");
}

BENCHMARK(coldBuild)->Name("Build/cold/threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(cachedLoad)->Name("Build/cached")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fo::bench
