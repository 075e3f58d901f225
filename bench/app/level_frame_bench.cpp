// Frame cost of a running level: the first level of each of the seven
// environments in easy mode, the player standing at the start while the
// soldiers patrol and come for him. Drawn in a 1280x720 window (Mesa's
// software rasteriser under Xvfb when run by hand, vsync off) and with the
// null renderer, which leaves the game's own cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/modules.h"
#include "app/options.h"
#include "app/platform_stack.h"
#include "game/menus/start_level.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_LevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const bool windowed = state.range(1) != 0;
  const char* quality = state.range(2) == 0 ? "low" : state.range(2) == 1 ? "medium" : "high";
  fo::app::registerAllComponents();
  fo::log::setQuiet(true);
  fo::random().seed(1);
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::app::Options o;
  o.headless = !windowed;
  o.vsync = false;
  o.contentDir = FO_CONTENT_DIR;
  const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "fo_bench_level";
  o.saveDir = saveDir.string();
  std::filesystem::create_directories(saveDir);
  std::ofstream(saveDir / "settings.json") << "{\"graphics\": {\"quality\": \"" << quality << "\"}}";
  fo::app::PlatformStack stack(o);
  if (windowed && stack.headless()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  stack.engine.scenes().loadBuildList();
  if (game::startLevel(stack.engine, 1, level, /*now=*/true) < 0) {
    state.SkipWithError("no scene for the level");
    return;
  }
  // Past the level-number intro, with every mesh and font built.
  for (int i = 0; i < 60; ++i) stack.engine.frame(kDt);
  for (auto _ : state) {
    stack.pumpEvents();
    stack.engine.frame(kDt);
  }
  state.SetLabel(stack.engine.scenes().currentName());
}

// The same ten seconds of each level (600 frames at 60 a second): the cost
// changes as the soldiers close in, so every run measures the same stretch.
// Quality 2 is the default (high), 0 the lowest.
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {1}, {2, 0}})
    ->ArgNames({"level", "window", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{1, 5}, {0}, {2}})
    ->ArgNames({"level", "window", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
