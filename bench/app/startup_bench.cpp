// What a player waits for, in a 1280x720 window (Mesa's software rasteriser
// under Xvfb when run by hand, vsync off), and what a level holds in memory.
//
// BM_Startup/menu: from the frame in which the boot scene's own 0.2 s splash
// wait ends to the end of the first frame of the menu, drawn: the menu is
// interactive then. BM_Startup/level/high and /low: a level loaded with its
// navigation mesh cached (the first iteration builds the cache and is not
// timed), through its first drawn frame, at that graphics quality (a
// settings file in the benchmark's own folder says which). After sixty
// frames in the level: rss_mb, the process's resident memory, of it
// rss_file_mb in mapped files (the libraries' code, the GL driver's shader
// compiler first of all) and rss_anon_mb in anonymous memory; heap_mb is
// what the C library's allocator has handed out and not had back. Each runs
// in the process after the ones before it: run one alone (a filter) for the
// figure of a fresh process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <string_view>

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
#include "platform/render/render_quality.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status ("VmRSS", "RssFile", ...) in MB; 0 when absent.
double statusMb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
      return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

double heapInUseMb() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}

// `quality` ("high", "low"; empty: whatever the settings file there says)
// is written to the settings file of the save folder before the stack reads it.
std::unique_ptr<fo::app::PlatformStack> windowed(benchmark::State& state, const std::string& quality = {}) {
  fo::app::registerAllComponents();
  fo::log::setQuiet(true);
  fo::random().seed(1);
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::app::Options o;
  o.vsync = false;
  o.contentDir = FO_CONTENT_DIR;
  o.saveDir = (std::filesystem::temp_directory_path() / "fo_bench_startup").string();
  if (!quality.empty()) {
    std::filesystem::create_directories(*o.saveDir);
    std::ofstream(std::filesystem::path(*o.saveDir) / fo::services::Settings::kFileName)
        << R"({"graphics": {"quality": ")" << quality << "\"}}\n";
  }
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

void level(benchmark::State& state, const std::string& quality) {
  auto stack = windowed(state, quality);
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
  state.counters["rss_mb"] = statusMb("VmRSS");
  state.counters["rss_file_mb"] = statusMb("RssFile");
  state.counters["rss_anon_mb"] = statusMb("RssAnon");
  state.counters["heap_mb"] = heapInUseMb();
  const auto asked = quality == "low" ? fo::services::GraphicsQuality::Low : fo::services::GraphicsQuality::High;
  if (!(fo::RenderQuality::current == fo::services::renderQuality(asked)))
    state.SkipWithError("the level ran at another graphics quality than asked");
}

BENCHMARK(menu)->Name("BM_Startup/menu")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(level, high, std::string("high"))
    ->Name("BM_Startup/level/high")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(level, low, std::string("low"))
    ->Name("BM_Startup/level/low")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
