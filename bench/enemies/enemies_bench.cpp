// Frame cost of a level's enemies: 6 (a standard level), 100 and 1000
// always-engage template soldiers, and 100 template zombies, round a player
// they can see, shoot and reach, on a level-sized terrain with physics and
// the navigation crowd. Each runs against the same scene with the enemies'
// own components switched off and their agents walked to the player, so the
// baseline is what physics and the crowd cost without the game's code
// (sight rays, decisions, animation, shots, bullets and shells). A third run
// keeps the soldiers' code but drops the spent shells, which are rigid
// bodies of their own, to show how much of the difference is theirs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/register_enemies.h"
#include "game/enemies/skeleton_controll.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/register_fps.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/register.h"
#include "platform/physics/static_geometry.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/image.h"
#include "platform/ui/register.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // agents under way, bullets and shells in flight

void registerOnce() {
  static const bool done = [] {
    fo::registerTerrainComponents();
    fo::registerPhysicsComponents();
    fo::registerNavComponents();
    fo::registerRenderComponents();
    fo::registerUiComponents();
    fo::registerAudioComponents();
    fo::registerAnimComponents();
    fo::registerFpsComponents();
    game::registerEnemiesComponents();
    fo::setStore(std::make_unique<fo::MemoryStore>());
    return true;
  }();
  (void)done;
}

enum class Kind { Soldier, Zombie };
enum class Code { On, Off, NoShells };

// The level: a 200 m terrain like the environments' (flat play area in the
// middle), its nav mesh (cached between runs), the player with everything
// the enemies look up, and `count` enemies on rings 8 to 40 m out.
struct Level {
  fo::Engine engine;
  fo::PhysicsSystem physics{engine};
  fo::NavSystem nav{engine};
  std::vector<fo::Object*> enemies;
  fo::PlayerController* player = nullptr;

  Level(Kind kind, int count, Code code) {
    registerOnce();
    fo::random().seed(7);
    game::LevelSelectionShooting::levelNumber = 3;  // no sniper level, no waves
    game::MainMenuShooting::modeNum = kind == Kind::Zombie ? 3 : 1;
    engine.setFixedStep(kFrame);
    engine.scenes().setContentDir(FO_CONTENT_DIR);

    fo::Object& ground = engine.createObject("Ground");
    ground.tag = "Environment";
    fo::Terrain& t = ground.addComponent<fo::Terrain>();
    t.sizeX = t.sizeZ = 200;
    t.resolution = 81;
    t.height = 10;
    t.seed = 37;
    t.featureSize = 50;
    t.flatRadius = 45;
    t.regenerate();
    ground.addComponent<fo::TerrainCollider>();

    nav.maxAgents = 1100;
    nav.buildOptions.cacheDir = std::filesystem::temp_directory_path() / "fo_enemies_bench";
    nav.geometrySource = [](fo::Engine& e) { return fo::collectStaticGeometry(e); };
    nav.rebuild();

    fo::Object& p = engine.createObject("Player");
    p.tag = "Player";
    auto& capsule = p.addComponent<fo::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    engine.createObject("LookAtPoint", &p).transform().localPosition = {0, 0.2f, 0};
    player = &p.addComponent<fo::PlayerController>();
    player->maximumHitPoints = player->hitPoints = 1e9f;  // the fight goes on for the whole run
    const char* names[] = {"Waypoint0", "Waypoint1", "Waypoint2", "Waypoint3"};
    const fo::Vec3 way[] = {{30, 0, 0}, {0, 0, 30}, {-30, 0, 0}, {0, 0, -30}};
    for (int k = 0; k < 4; ++k) engine.createObject(names[k]).transform().setPosition(way[k]);
    engine.createObject("Marker1").tag = "bulletPosition";
    fo::Object& m2 = engine.createObject("Marker2");
    m2.tag = "bulletPosition2";
    m2.transform().setPosition({3, 1, 3});
    fo::Object& fill = engine.createObject("PlayerBar");
    fill.tag = "fill";
    fill.addComponent<fo::Image>();

    std::string why;
    const fo::TemplateRef tpl{engine.scenes().findTemplate(kind == Kind::Zombie ? "zombie" : "soldier_shooter", &why)};
    if (!tpl) {
      fo::log::error("bench_enemies: ", why);
      return;
    }
    for (int i = 0; i < count; ++i) {
      // Golden-angle spiral: even spread, the same every run.
      const float r = 8 + 32 * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
      const float a = 2.39996f * static_cast<float>(i);
      fo::Vec3 at{r * std::cos(a), 0, r * std::sin(a)};
      at.y = t.worldHeightAt(at);
      fo::Object* o = engine.instantiate(tpl, at, fo::math::identity());
      if (!o) continue;
      enemies.push_back(o);
      if (code == Code::Off) switchOffGameCode(*o);
      if (code == Code::NoShells)
        if (auto* ai = o->getComponent<game::EnemyAIManager>()) ai->bulletShell = {};
    }
    for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
  }

  // Physics and crowd only: the enemy's own components stop, its agent walks
  // to the player like a soldier running in.
  void switchOffGameCode(fo::Object& o) {
    for (fo::Component* c : o.getComponentsInChildren<fo::Component>()) {
      const bool ours = dynamic_cast<game::EnemyAIManager*>(c) || dynamic_cast<game::skeletonControll*>(c);
      if (!ours && !dynamic_cast<fo::Animator*>(c) && !dynamic_cast<fo::ClipPlayer*>(c)) continue;
      c->stopAllRoutines();
      c->cancelAll();
      c->setEnabled(false);
    }
    if (auto* agent = o.getComponent<fo::NavAgent>()) {
      agent->speed = 6;
      agent->setDestination({0, 0, 0});
    }
  }
};

void frames(benchmark::State& state, Kind kind, Code code) {
  const int count = static_cast<int>(state.range(0));
  Level level(kind, count, code);
  if (static_cast<int>(level.enemies.size()) != count) {
    state.SkipWithError("enemies were not placed");
    return;
  }
  for (auto _ : state) level.engine.frame(kFrame);
  state.counters["enemies"] = static_cast<double>(count);
  state.counters["objects"] = static_cast<double>(level.engine.roots().size());
  if (kind == Kind::Soldier) {
    int shots = 0, seeing = 0;
    for (fo::Object* o : level.enemies)
      if (auto* ai = o->getComponent<game::EnemyAIManager>()) {
        shots += ai->totalBullet - ai->currentBullets;
        seeing += ai->playerVisible() ? 1 : 0;
      }
    // Evidence the fight is real: shots fired and soldiers that see the player.
    state.counters["shots"] = static_cast<double>(shots);
    state.counters["seeing"] = static_cast<double>(seeing);
  }
}

void Soldiers(benchmark::State& s) { frames(s, Kind::Soldier, Code::On); }
void SoldiersBaseline(benchmark::State& s) { frames(s, Kind::Soldier, Code::Off); }
void SoldiersNoShells(benchmark::State& s) { frames(s, Kind::Soldier, Code::NoShells); }
void Zombies(benchmark::State& s) { frames(s, Kind::Zombie, Code::On); }
void ZombiesBaseline(benchmark::State& s) { frames(s, Kind::Zombie, Code::Off); }

// Fixed frame counts: the fight evolves, so every run simulates the same seconds.
BENCHMARK(Soldiers)->Name("Frame/soldiers")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersBaseline)->Name("Frame/soldiers_off")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersNoShells)->Name("Frame/soldiers_noshells")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(Soldiers)->Name("Frame/soldiers")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(SoldiersBaseline)->Name("Frame/soldiers_off")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(SoldiersNoShells)->Name("Frame/soldiers_noshells")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(Zombies)->Name("Frame/zombies")->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZombiesBaseline)->Name("Frame/zombies_off")->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
