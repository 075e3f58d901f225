// Frame cost of a running level.
//
// BM_LevelFrame/headless and BM_LevelFrame/bare run the first level of the
// first environment (easy mode) with the null renderer over the same stretch
// of a sustained fight: the player stands 15 m from the nearest soldier and
// cannot die; the soldiers see him, close in and shoot. The bare run is the same
// level with every component but the physics and navigation ones switched
// off and the agents walked to the player, so it is what physics and the
// crowd cost without the game's own code. Compare the two in one run: their
// median and p95 per frame are counters, in milliseconds of this thread's
// CPU time (a headless frame runs on one thread), so that other work on a
// shared machine does not count against the frame. Their shots,
// damage_taken and enemies_alive counters say how the fight went, so that a change that made
// the frame cheaper can be seen to have left the fight as it was.
//
// BM_LevelFrame/window draws each of the seven environments in a 1280x720
// window (Mesa's software rasteriser under Xvfb when run by hand, vsync off),
// timed in real time since most of the work is the rasteriser's threads (the
// median and p95 counters too), at the high graphics quality;
// BM_LevelFrame/window_medium and window_low at the lower ones. Their
// *_kv counters are the thousands of vertices a frame the main camera sent
// per pass (terrain, meshes, props, soldiers and creatures, the gun and
// arms), the software rasteriser's vertex work, and draws the draw calls
// of the main camera and the overlay, a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/modules.h"
#include "app/options.h"
#include "app/platform_stack.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/menus/start_level.h"
#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/player_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_system.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/terrain/terrain.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kIntroFrames = 60;  // past the level-number intro, every mesh and font built

enum class Run { Headless, Bare, Window };

// A headless frame is this thread's CPU time; a window frame is wall time,
// since the rasteriser's own threads do most of its work.
double frameClockMs(Run run) {
  timespec t{};
  clock_gettime(run == Run::Window ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool physicsOrCrowd(const fo::Component* c) {
  return dynamic_cast<const fo::Collider*>(c) || dynamic_cast<const fo::RigidBody*>(c) ||
         dynamic_cast<const fo::Joint*>(c) || dynamic_cast<const fo::NavAgent*>(c) ||
         dynamic_cast<const fo::Terrain*>(c) || dynamic_cast<const fo::CharacterMotor*>(c);
}

// Leaves physics and the crowd: every other component stops, and the agents
// walk to the player like soldiers running in.
void switchOffGameCode(fo::Engine& e, fo::Vec3 player) {
  for (fo::Component* c : e.findComponents<fo::Component>(true)) {
    if (physicsOrCrowd(c)) continue;
    c->stopAllRoutines();
    c->cancelAll();
    c->setEnabled(false);
  }
  for (fo::NavAgent* a : e.findComponents<fo::NavAgent>()) a->setDestination(player);
}

// The player starts out of the soldiers' reach; he is put 15 m from the
// nearest one, on the ground, so that they see him, close in and shoot.
void standInTheFight(fo::Engine& e, fo::PlayerController& player) {
  const fo::Terrain* ground = e.findComponent<fo::Terrain>();
  const fo::Vec3 start = player.transform().position();
  const game::EnemyAIManager* nearest = nullptr;
  for (const game::EnemyAIManager* ai : e.findComponents<game::EnemyAIManager>())
    if (!nearest || glm::distance(ai->transform().position(), start) < glm::distance(nearest->transform().position(), start))
      nearest = ai;
  if (!nearest || !ground) return;
  const fo::Vec3 soldier = nearest->transform().position();
  fo::Vec3 away = start - soldier;
  away.y = 0;
  fo::Vec3 at = soldier + glm::normalize(away) * 15.0f;
  at.y = ground->worldHeightAt(at) + (start.y - ground->worldHeightAt(start));
  player.transform().setPosition(at);
}

// `quality` is the graphics.quality setting the run is drawn at.
void levelFrame(benchmark::State& state, Run run, int level, const char* quality = "high") {
  fo::app::registerAllComponents();
  fo::log::setQuiet(true);
  fo::random().seed(1);
  fo::setStore(std::make_unique<fo::MemoryStore>());
  fo::app::Options o;
  o.headless = run != Run::Window;
  o.vsync = false;
  o.contentDir = FO_CONTENT_DIR;
  const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "fo_bench_level";
  o.saveDir = saveDir.string();
  std::filesystem::create_directories(saveDir);
  std::ofstream(saveDir / "settings.json") << "{\"graphics\": {\"quality\": \"" << quality << "\"}}";
  fo::app::PlatformStack stack(o);
  if (run == Run::Window && stack.headless()) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  fo::Engine& engine = stack.engine;
  engine.scenes().loadBuildList();
  if (game::startLevel(engine, 1, level, /*now=*/true) < 0) {
    state.SkipWithError("no scene for the level");
    return;
  }
  for (int i = 0; i < kIntroFrames; ++i) engine.frame(kDt);
  fo::PlayerController* player = engine.findComponent<fo::PlayerController>();
  if (!player) {
    state.SkipWithError("the level has no player");
    return;
  }
  // The fight goes on for the whole run; a float this size still counts
  // each hit point lost (the damage_taken counter).
  constexpr float kHitPoints = 1e6f;
  player->maximumHitPoints = player->hitPoints = kHitPoints;
  // The window runs draw the view from the start, as the level opens.
  if (run != Run::Window) {
    standInTheFight(engine, *player);
    for (int i = 0; i < kIntroFrames; ++i) engine.frame(kDt);
  }
  if (run == Run::Bare) switchOffGameCode(engine, player->transform().position());

  const auto* renderer = dynamic_cast<const fo::RenderSystem*>(stack.renderer.get());
  fo::RenderSystem::FrameStats::Passes drawn;  // summed over the run
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    const double t0 = frameClockMs(run);
    stack.pumpEvents();
    engine.frame(kDt);
    ms.push_back(frameClockMs(run) - t0);
    if (!renderer) continue;
    const auto& main = renderer->lastFrame().main;
    for (auto [sum, pass] : {std::pair{&drawn.terrain, &main.terrain}, {&drawn.meshes, &main.meshes},
                             {&drawn.props, &main.props}, {&drawn.skinned, &main.skinned},
                             {&drawn.firstPerson, &main.firstPerson}, {&drawn.outlines, &main.outlines},
                             {&drawn.sky, &main.sky},
                             {&drawn.particles, &main.particles}, {&drawn.ui, &main.ui}})
      *sum += *pass;
  }
  if (renderer) {
    auto perFrame = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    for (auto [name, pass] : {std::pair{"terrain_kv", &drawn.terrain}, {"meshes_kv", &drawn.meshes},
                              {"props_kv", &drawn.props}, {"skinned_kv", &drawn.skinned},
                              {"gun_kv", &drawn.firstPerson}, {"outline_kv", &drawn.outlines}})
      state.counters[name] = perFrame(pass->vertices * 1e-3);
    state.counters["draws"] = perFrame(drawn.total().drawCalls);
  }
  // How the fight went, to compare runs by: the soldiers' shots and hits on
  // the player and the enemies still standing at the end.
  state.counters["damage_taken"] = kHitPoints - player->hitPoints;
  state.counters["enemies_alive"] = static_cast<double>(std::count_if(
      game::EnemyHitTarget::made().begin(), game::EnemyHitTarget::made().end(), [&engine](game::EnemyHitTarget* t) {
        const auto* c = dynamic_cast<const fo::Component*>(t);
        return c && &c->engine() == &engine && c->object().activeInHierarchy() && !t->hitTargetDead();
      }));
  int shots = 0;
  for (const game::EnemyAIManager* ai : engine.findComponents<game::EnemyAIManager>())
    shots += ai->totalBullet - ai->currentBullets;
  state.counters["shots"] = shots;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.SetLabel(engine.scenes().currentName());
}

// Twenty seconds of the fight (1200 frames at 60 a second): the cost changes
// as the soldiers close in, so every run measures the same stretch.
constexpr int kFightFrames = 1200;

void headless(benchmark::State& s) { levelFrame(s, Run::Headless, 1); }
void bare(benchmark::State& s) { levelFrame(s, Run::Bare, 1); }
void window(benchmark::State& s) { levelFrame(s, Run::Window, static_cast<int>(s.range(0))); }
void windowMedium(benchmark::State& s) { levelFrame(s, Run::Window, static_cast<int>(s.range(0)), "medium"); }
void windowLow(benchmark::State& s) { levelFrame(s, Run::Window, static_cast<int>(s.range(0)), "low"); }

BENCHMARK(headless)->Name("BM_LevelFrame/headless")->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);
BENCHMARK(bare)->Name("BM_LevelFrame/bare")->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);
BENCHMARK(window)
    ->Name("BM_LevelFrame/window")
    ->DenseRange(1, 7)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
BENCHMARK(windowMedium)
    ->Name("BM_LevelFrame/window_medium")
    ->DenseRange(1, 7)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
// The lowest graphics quality, which must hold 60 frames a second.
BENCHMARK(windowLow)
    ->Name("BM_LevelFrame/window_low")
    ->DenseRange(1, 7)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();

}  // namespace
