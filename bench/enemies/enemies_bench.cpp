// Frame cost of a level's enemies: 6 (a standard level), 100 and 1000
// always-engage template soldiers, and 100 template zombies, round a player
// they can see, shoot and reach, on a level-sized terrain with physics and
// the navigation crowd. Each runs against the same scene with the enemies'
// own components switched off and their agents walked to the player, so the
// baseline is what physics and the crowd cost without the game's code
// (sight rays, decisions, animation, shots, bullets and shells). A third run
// keeps the soldiers' code but drops the spent shells, which are rigid
// bodies of their own, to show how much of the difference is theirs.
// BM_Soldiers1000/game is the 1000-soldier run; compare it with
// BM_Soldiers1000/raw (soldiers_raw_bench.cpp), the same bodies, agents and
// sight rays straight in Bullet and Detour. The 1000 stand on the same rings
// as the 100 of Frame/soldiers, ten times as close: about a tenth see the
// player past the others and the rest run in through the crowd, where at 100
// nearly all stand and fire. That is the fight a thousand soldiers round one
// player make, so the layout stays. How the cost per soldier grows with the
// crowd is measured against BM_Soldiers1000/tenth instead: 100 soldiers on
// a tenth of the thousand's ring (the wedge with the smallest bearings), at
// the same spacing and with the same ranks ahead of each, over the same
// frames. The wedge still differs from the ring in two ways the counters
// and BM_Soldiers1000/raw_tenth show: the crowd closing on the player packs
// tighter from all sides than from one, and a sight ray that misses him
// crosses the far side of the ring, where the wedge has nobody.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arena.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/skeleton_controll.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/player_controller.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/static_geometry.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/image.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;  // agents under way, bullets and shells in flight

enum class Kind { Soldier, Zombie };
enum class Code { On, Off, NoShells };

// The level: the arena, its nav mesh, the player with everything the
// enemies look up, and `count` enemies on rings 8 to 40 m out.
struct Level {
  fo::Engine engine;
  fo::PhysicsSystem physics{engine};
  fo::NavSystem nav{engine};
  std::vector<fo::Object*> enemies;
  fo::PlayerController* player = nullptr;

  // `layout`: the spiral the enemies' spots come from (see enemySpots).
  Level(Kind kind, int count, Code code, int layout) {
    fo::bench::registerOnce();
    fo::random().seed(7);
    game::LevelSelectionShooting::levelNumber = 3;  // no sniper level, no waves
    game::MainMenuShooting::modeNum = kind == Kind::Zombie ? 3 : 1;
    engine.setFixedStep(kFrame);
    engine.scenes().setContentDir(FO_CONTENT_DIR);

    fo::Terrain& t = fo::bench::makeArena(engine);

    nav.maxAgents = 1100;
    nav.buildOptions.cacheDir = fo::bench::arenaCacheDir();
    nav.geometrySource = [](fo::Engine& e) { return fo::collectStaticGeometry(e); };
    nav.rebuild();

    fo::Object& p = engine.createObject("Player");
    p.tag = "Player";
    auto& capsule = p.addComponent<fo::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    engine.createObject("LookAtPoint", &p).transform().setLocalPosition({0, 0.2f, 0});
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
    for (const fo::Vec3& at : fo::bench::enemySpots(t, count, layout)) {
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

void frames(benchmark::State& state, Kind kind, Code code, int layout = 0) {
  const int count = static_cast<int>(state.range(0));
  Level level(kind, count, code, layout ? layout : count);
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
void SoldiersTenth(benchmark::State& s) { frames(s, Kind::Soldier, Code::On, 1000); }
void SoldiersTenthBaseline(benchmark::State& s) { frames(s, Kind::Soldier, Code::Off, 1000); }
void Zombies(benchmark::State& s) { frames(s, Kind::Zombie, Code::On); }
void ZombiesBaseline(benchmark::State& s) { frames(s, Kind::Zombie, Code::Off); }

// Fixed frame counts: the fight evolves, so every run simulates the same seconds.
BENCHMARK(Soldiers)->Name("Frame/soldiers")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersBaseline)->Name("Frame/soldiers_off")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersNoShells)->Name("Frame/soldiers_noshells")->Arg(6)->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(Soldiers)->Name("BM_Soldiers1000/game")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(SoldiersTenth)->Name("BM_Soldiers1000/tenth")->Arg(100)->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersTenthBaseline)->Name("BM_Soldiers1000/tenth_off")->Arg(100)->Iterations(180)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoldiersBaseline)->Name("Frame/soldiers_off")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(SoldiersNoShells)->Name("Frame/soldiers_noshells")->Arg(1000)->Iterations(180)->Unit(benchmark::kMillisecond);
BENCHMARK(Zombies)->Name("Frame/zombies")->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZombiesBaseline)->Name("Frame/zombies_off")->Arg(100)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
