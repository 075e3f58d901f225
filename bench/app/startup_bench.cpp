// What a player waits for, in a 1280x720 window (Mesa's software rasteriser
// under Xvfb when run by hand, vsync off), and what a level holds in memory.
//
// BM_Startup/menu: from the frame in which the boot scene's own 0.2 s splash
// wait ends to the end of the first frame of the menu, drawn: the menu is
// interactive then. BM_Startup/level: a level loaded with its navigation mesh
// cached (the first iteration builds the cache and is not timed), through
// its first drawn frame; rss_mb is the process's resident memory after
// sixty frames in the level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/modules.h"
#include "app/options.h"
#include "app/platform_stack.h"
#include "game/flow/testsplash.h"
#include "game/menus/start_level.h"
#include "platform/app/reachability.h"
#include "platform/app/settings.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

std::unique_ptr<fo::app::PlatformStack> windowed(benchmark::State& state) {
  fo::app::registerAllComponents();
  fo::log::setQuiet(true);
  fo::random().seed(1);
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::app::Options o;
  o.vsync = false;
  o.contentDir = FO_CONTENT_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "fo_bench_startup").string();
  auto stack = std::make_unique<fo::app::PlatformStack>(o);
  fo::services::settings().set(fo::services::kNetworkSetting, "online");  // the splash opens the menu
  if (stack->headless()) {
    state.SkipWithError("no display: run under xvfb-run");
    return nullptr;
  }
  stack->engine.scenes().loadBuildList();
  return stack;
}

void frame(fo::app::PlatformStack& s) {
  s.pumpEvents();
  s.engine.frame(kDt);
}

void menu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stack = windowed(state);
    if (!stack) return;
    fo::Engine& e = stack->engine;
    e.scenes().loadScene(0);
    frame(*stack);
    // Splash frames up to the one in which its wait ends.
    while (e.time().gameTime + kDt < game::testsplash::kLoadDelay) frame(*stack);
    const std::string boot = e.scenes().currentName();
    state.ResumeTiming();
    int frames = 0;
    while (e.scenes().currentName() == boot && frames++ < 60) frame(*stack);
    frame(*stack);  // the menu's first frame, drawn
    if (e.scenes().currentName() == boot) state.SkipWithError("the splash never opened the menu");
  }
}

void level(benchmark::State& state) {
  auto stack = windowed(state);
  if (!stack) return;
  fo::Engine& e = stack->engine;
  if (game::startLevel(e, 1, 1, /*now=*/true) < 0) {  // builds the nav mesh cache
    state.SkipWithError("no scene for the level");
    return;
  }
  frame(*stack);
  for (auto _ : state) {
    if (game::startLevel(e, 1, 1, /*now=*/true) < 0) return;
    frame(*stack);
  }
  for (int i = 0; i < 60; ++i) frame(*stack);
  state.counters["rss_mb"] = residentMb();
}

BENCHMARK(menu)->Name("BM_Startup/menu")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(level)->Name("BM_Startup/level")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
