// Per-frame cost of the engine's own work: ticking many components and
// keeping many scheduled calls pending.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"

namespace fo {
namespace {

// A tick with a little real work, so the loop cannot be optimised away.
class Spinner : public Component {
 public:
  float angle = 0;
  static void describe(TypeBuilder<Spinner>& t) { t.name("Spinner").op("Noop", &Spinner::Noop); }
  void onTick() override { angle += 90.0f * engine().delta(); }
  void Noop() { angle += 1; }
};

// Objects that tick but do nothing else: the cost is the loop's own.
void BM_FrameWithTickingComponents(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) e.createObject("S").addComponent<Spinner>();
  e.frame(1.0f / 60.0f);  // first frames out of the way
  for (auto _ : state) e.frame(1.0f / 60.0f);
  state.counters["ns_per_component_tick"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithTickingComponents)->Arg(10000);

// 100 000 calls waiting far in the future: a frame must not pay for them.
void BM_FrameWithPendingScheduledCalls(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) {
    Spinner& s = e.createObject("S").addComponent<Spinner>();
    s.setEnabled(false);  // only the scheduler's cost is measured
    spinners.push_back(&s);
  }
  for (int i = 0; i < n; ++i) spinners[i % spinners.size()]->schedule("Noop", 1e6f + static_cast<float>(i));
  for (auto _ : state) e.frame(1.0f / 60.0f);
  state.counters["pending"] = static_cast<double>(e.scheduler().pendingCount());
}
BENCHMARK(BM_FrameWithPendingScheduledCalls)->Arg(100000);

// Calls coming due every frame: schedule one per component per frame.
void BM_ScheduleAndRunCalls(benchmark::State& state) {
  Engine e;
  const int n = static_cast<int>(state.range(0));
  std::vector<Spinner*> spinners;
  for (int i = 0; i < n; ++i) spinners.push_back(&e.createObject("S").addComponent<Spinner>());
  for (auto _ : state) {
    for (Spinner* s : spinners) s->schedule("Noop", 0);
    e.frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScheduleAndRunCalls)->Arg(10000);

}  // namespace
}  // namespace fo
