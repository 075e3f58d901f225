// One crowd step for 10, 100 and 1000 agents walking across the level,
// through our layer (an engine frame: NavSystem steps the crowd, writes
// positions and turns the objects) and straight through Detour. Every 600
// frames each agent gets a new far destination, in both, so neither run
// drifts into a crowd of idle agents.
#include <benchmark/benchmark.h>

#include <map>

#include "bench_level.h"
#include "platform/engine/engine.h"
#include "platform/nav/detour_crowd.h"
#include "platform/nav/detour_mesh.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"

namespace fo::bench {
namespace {

// Both benchmarks draw their starts and destinations from scenario(), so a given agent count walks
// the same routes over the same mesh in NavSystem and in bare Detour. Building the crowd happens
// before the timed loop, but handing out new destinations happens inside it and is part of the
// figure. Time advances by a fixed step, so the distance walked per iteration doesn't depend on
// the machine's speed.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRetargetEvery = 600;
// Must stay at or above the largest agent count registered below, 1000; both crowds get the same
// limit.
constexpr int kCapacity = 1024;

struct Scenario {
  std::vector<Vec3> starts;
  std::vector<std::vector<Vec3>> goals;  // rounds of destinations
};

// Filled on first use and kept per agent count, since the library may call a benchmark several
// times while it settles on an iteration count. Empty starts mark a new entry, and the returned
// reference stays valid because std::map doesn't move its elements on insertion.
const Scenario& scenario(size_t agents) {
  static std::map<size_t, Scenario> cache;
  Scenario& s = cache[agents];
  if (s.starts.empty()) {
    const NavMesh& mesh = *levelMesh();
    s.starts = pointsOnMesh(mesh, agents, 11);
    for (unsigned round = 0; round < 4; ++round) s.goals.push_back(pointsOnMesh(mesh, agents, 100 + round));
  }
  return s;
}

void ourCrowd(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const Scenario& sc = scenario(n);
  Engine engine;
  NavSystem nav(engine);
  nav.maxAgents = kCapacity;
  nav.setMesh(levelMesh());
  std::vector<NavAgent*> agents;
  for (size_t i = 0; i < n; ++i) {
    Object& o = engine.createObject("Agent");
    o.transform().setPosition(sc.starts[i]);
    agents.push_back(&o.addComponent<NavAgent>());
  }
  int frame = 0;
  size_t round = 0;
  for (auto _ : state) {
    // The test passes on frame 0 too, so the agents have somewhere to go from the first step.
    // Frames 0, 600, 1200 and 1800 use rounds 0 to 3, and frame 2400 starts again at round 0.
    if (frame++ % kRetargetEvery == 0) {
      const auto& goals = sc.goals[round++ % sc.goals.size()];
      for (size_t i = 0; i < n; ++i) agents[i]->setDestination(goals[i]);
    }
    engine.frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void detourCrowd(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  const Scenario& sc = scenario(n);
  std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd(dtAllocCrowd());
  crowd->init(kCapacity, 1.0f, levelMesh()->impl().mesh.get());
  // Radius, height, speed and acceleration. ourCrowd leaves its NavAgents at their defaults, so
  // the two runs compare like with like only while these values equal those defaults.
  const dtCrowdAgentParams params = crowdParams(0.5f, 2.0f, 3.5f, 8.0f);
  std::vector<int> ids;
  // Detour reads three floats from the pointer, which relies on x, y and z lying next to each
  // other in Vec3.
  for (size_t i = 0; i < n; ++i) ids.push_back(crowd->addAgent(&sc.starts[i].x, &params));
  const float extent[3] = {2, 4, 2};
  int frame = 0;
  size_t round = 0;
  for (auto _ : state) {
    if (frame++ % kRetargetEvery == 0) {
      const auto& goals = sc.goals[round++ % sc.goals.size()];
      for (size_t i = 0; i < n; ++i) {
        dtPolyRef ref = 0;
        float p[3];
        crowd->getNavMeshQuery()->findNearestPoly(&goals[i].x, extent, crowd->getFilter(0), &ref, p);
        crowd->requestMoveTarget(ids[i], ref, p);
      }
    }
    crowd->update(kFrame, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

BENCHMARK(ourCrowd)->Name("Crowd/ours")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(detourCrowd)->Name("Crowd/detour")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
}  // namespace fo::bench
