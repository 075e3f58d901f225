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
// what the C library's allocator has handed out and not had back; cpu_ms
// is the main thread's CPU time a load. Each quality runs in a fresh process
// of this program (the benchmark starts it and reads its figures back, so
// its own CPU column is near nothing): in one process, what an earlier run
// freed stays resident and would count against the next.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

constexpr int kLevelLoads = 5;
// Set in the fresh process a level benchmark starts: the pipe its figures go back up.
constexpr const char* kFiguresPipe = "FO_BENCH_LEVEL_FIGURES_FD";

struct LevelFigures {
  double seconds[kLevelLoads] = {};  // each timed load, through its first frame
  double cpuSeconds = 0;             // of the main thread, over all of them
  double rssMb = 0, fileMb = 0, anonMb = 0, heapMb = 0;
  char error[160] = {};  // empty when the run went through
};

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

LevelFigures failed(std::string_view why) {
  LevelFigures f;
  why.copy(f.error, sizeof(f.error) - 1);
  return f;
}

// The level at `quality` in this process.
LevelFigures measureLevel(benchmark::State& state, const std::string& quality) {
  LevelFigures f;
  auto stack = windowed(state, quality);
  if (!stack) return failed("no display: run under xvfb-run");
  fo::Engine& e = stack->engine;
  if (game::startLevel(e, 1, 1, /*now=*/true) < 0) return failed("no scene for the level");  // builds the nav mesh cache
  frame(*stack);
  const double cpuStart = threadCpuSeconds();
  for (double& seconds : f.seconds) {
    const auto start = Clock::now();
    if (game::startLevel(e, 1, 1, /*now=*/true) < 0) return failed("the level did not load again");
    frame(*stack);
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  f.cpuSeconds = threadCpuSeconds() - cpuStart;
  for (int i = 0; i < 60; ++i) frame(*stack);
  f.rssMb = statusMb("VmRSS");
  f.fileMb = statusMb("RssFile");
  f.anonMb = statusMb("RssAnon");
  f.heapMb = heapInUseMb();
  const auto asked = quality == "low" ? fo::services::GraphicsQuality::Low : fo::services::GraphicsQuality::High;
  if (!(fo::RenderQuality::current == fo::services::renderQuality(asked)))
    return failed("the level ran at another graphics quality than asked");
  return f;
}

// This program again, running only the benchmark `name`, with its figures sent up a pipe.
LevelFigures measureInFreshProcess(const std::string& name) {
  int fds[2];
  if (pipe(fds) != 0) return failed("no pipe to a fresh process");
  const std::string pipeSetting = std::string(kFiguresPipe) + "=" + std::to_string(fds[1]);
  const std::string filter = "--benchmark_filter=^" + name + "/";
  std::vector<char*> env;
  for (char** v = environ; *v; ++v) env.push_back(*v);
  env.push_back(const_cast<char*>(pipeSetting.c_str()));
  env.push_back(nullptr);
  char program[] = "bench_app";
  char* argv[] = {program, const_cast<char*>(filter.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);  // its own table
  pid_t child = 0;
  const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  LevelFigures f;
  size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&f);
  while (spawned == 0 && got < sizeof(f)) {
    const ssize_t n = read(fds[0], bytes + got, sizeof(f) - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fds[0]);
  if (spawned == 0) waitpid(child, nullptr, 0);
  if (got != sizeof(f)) return failed(spawned == 0 ? "the fresh process sent no figures" : "could not start a fresh process");
  return f;
}

void level(benchmark::State& state, const std::string& quality) {
  if (const char* fd = std::getenv(kFiguresPipe)) {  // the fresh process
    const LevelFigures f = measureLevel(state, quality);
    const int out = std::atoi(fd);
    const ssize_t written = write(out, &f, sizeof(f));
    close(out);
    if (written != static_cast<ssize_t>(sizeof(f))) state.SkipWithError("the figures could not be sent back");
    for (auto _ : state) state.SetIterationTime(0);
    return;
  }
  const LevelFigures f = measureInFreshProcess("BM_Startup/level/" + quality);
  if (f.error[0]) {
    state.SkipWithError(f.error);
    return;
  }
  int i = 0;
  for (auto _ : state) state.SetIterationTime(f.seconds[i++ % kLevelLoads]);
  state.counters["cpu_ms"] = f.cpuSeconds * 1000.0 / kLevelLoads;  // the CPU column is this process's
  state.counters["rss_mb"] = f.rssMb;
  state.counters["rss_file_mb"] = f.fileMb;
  state.counters["rss_anon_mb"] = f.anonMb;
  state.counters["heap_mb"] = f.heapMb;
}

BENCHMARK(menu)->Name("BM_Startup/menu")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(level, high, std::string("high"))
    ->Name("BM_Startup/level/high")->Unit(benchmark::kMillisecond)->Iterations(kLevelLoads)->UseManualTime();
BENCHMARK_CAPTURE(level, low, std::string("low"))
    ->Name("BM_Startup/level/low")->Unit(benchmark::kMillisecond)->Iterations(kLevelLoads)->UseManualTime();

}  // namespace
