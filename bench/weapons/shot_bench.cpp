// The cost of one shot of the player's gun in a level-sized world: the
// spray, the view kick, the flash, every ray of the shot and the resolution
// of what it hits (a soldier's region hit, through its health step). Shells
// are left out: they spawn two template objects a shot, which is the
// template benchmark's business, not the shot's.
//
// World: a 400 m ground, 300 static boxes and 60 soldier rigs of five
// tagged parts; the gun aims at one soldier 30 m ahead. The kick is worked
// out in full but with zero angles: the kick of a shot comes before its
// rays, and a real one would lift them over the soldier at this range.
#include <benchmark/benchmark.h>

#include <random>

#include "game/controls/camera_kick.h"
#include "game/controls/input_control.h"
#include "game/weapons/enemy_hit_target.h"
#include "game/weapons/register_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace game {

class WeaponBehaviorProbe {
 public:
  static void fire(WeaponBehavior& g) { g.Fire(); }
};

namespace {

// A soldier that never dies, so every shot takes the whole hit path.
class Target : public fo::Component, public EnemyHitTarget {
 public:
  float health = 1e9f;
  int hits = 0;
  static void describe(fo::TypeBuilder<Target>& t) { t.name("BenchTarget"); }
  float hitHealth() const override { return health; }
  void markHitRegion(HitRegion) override { ++hits; }
  void HealthManager() override { health -= 1; }
  bool hitTargetDead() const override { return false; }
  fo::Object* healthLabel() const override { return nullptr; }
};

constexpr float kDt = 1.0f / 60.0f;

struct Level {
  fo::Engine engine;
  fo::PhysicsSystem physics{engine};
  WeaponBehavior* gun = nullptr;
  Target* aimed = nullptr;

  explicit Level(int pellets) {
    fo::log::setSink([](fo::log::Level, std::string_view) {});
    engine.setFixedStep(kDt);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);

    fo::Object& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<fo::BoxCollider>().size = {400, 1, 400};
    for (int i = 0; i < 300; ++i) {
      fo::Object& b = engine.createObject("Box");
      b.transform().setPosition({u(rng) * 190, 2, 40 + u(rng) * 150});
      b.addComponent<fo::BoxCollider>().size = {2 + u(rng), 4 + u(rng), 2 + u(rng)};
    }
    for (int i = 0; i < 60; ++i) {
      const bool first = i == 0;
      fo::Object& s = engine.createObject("Soldier");
      s.transform().setPosition(first ? fo::Vec3{0, -0.5f, 30} : fo::Vec3{u(rng) * 190, 0, 40 + u(rng) * 150});
      auto& t = s.addComponent<Target>();
      if (first) aimed = &t;
      struct P {
        const char* tag;
        fo::Vec3 at, size;
      };
      for (const P& p : {P{"Head", {0, 1.75f, 0}, {0.25f, 0.25f, 0.25f}}, P{"Body", {0, 1.2f, 0}, {0.5f, 0.7f, 0.3f}},
                         P{"Arms", {0.4f, 1.2f, 0}, {0.15f, 0.6f, 0.15f}}, P{"Legs", {-0.12f, 0.45f, 0}, {0.2f, 0.9f, 0.2f}},
                         P{"Legs", {0.12f, 0.45f, 0}, {0.2f, 0.9f, 0.2f}}}) {
        fo::Object& part = engine.createObject(p.tag, &s);
        part.tag = p.tag;
        part.transform().setLocalPosition(p.at);
        part.addComponent<fo::BoxCollider>().size = p.size;
      }
    }

    fo::Object& player = engine.createObject("Player");
    player.addComponent<InputControl>();
    player.addComponent<fo::Walker>().mainObject = &player;
    auto& sight = player.addComponent<fo::SightController>();
    player.addComponent<fo::PlayerController>();
    fo::Object& cam = engine.createObject("MainCamera");
    auto& view = cam.addComponent<fo::Camera>();
    cam.addComponent<fo::ClipPlayer>().playAutomatically = false;
    fo::Object& weapons = engine.createObject("Weapons", &cam);
    auto& rack = weapons.addComponent<fo::WeaponRack>();
    weapons.addComponent<fo::AudioSource>();
    weapons.addComponent<fo::AudioSource>();
    auto& kick = cam.addComponent<CameraKick>();
    kick.playerObj = &player;
    kick.weaponObj = &weapons;
    sight.gunObj = &weapons;
    sight.camera = &view;

    fo::Object& g = engine.createObject("Gun", &weapons);
    g.setActive(false);
    gun = &g.addComponent<WeaponBehavior>();
    fo::Object& flash = engine.createObject("Flash", &g);
    flash.addComponent<fo::MeshRenderer>();
    fo::Object& light = engine.createObject("Light", &g);
    light.addComponent<fo::Light>();
    gun->muzzleFlash = &flash;
    gun->muzzleLightObj = &light;
    gun->projectileCount = pellets;
    gun->shotSpread = pellets > 1 ? 0.01f : 0.002f;
    gun->range = 200;
    gun->kickUp = gun->kickSide = 0;
    gun->bulletMask = static_cast<int>(fo::physics::kDefaultMask);
    rack.weaponOrder.emplace_back(&g);
    // Past the gun's ready time and the closing-step time counted from 0,
    // so Fire() passes every gate.
    for (int i = 0; i < 90; ++i) engine.frame(kDt);
  }
};

void shoot(benchmark::State& state, int pellets) {
  Level level(pellets);
  WeaponBehavior& gun = *level.gun;
  for (auto _ : state) {
    // Every gate of Fire() open: a round in the clip, the fire rate passed.
    gun.shootStartTime = -100;
    gun.bulletsLeft = 40;
    WeaponBehaviorProbe::fire(gun);
  }
  if (level.aimed->hits < static_cast<int>(state.iterations()))
    state.SkipWithError("the shots missed the soldier they aim at");
  state.counters["rays"] = benchmark::Counter(static_cast<double>(state.iterations()) * pellets,
                                              benchmark::Counter::kIsRate);
}

void BM_RifleShot(benchmark::State& state) { shoot(state, 1); }
void BM_ShotgunShot(benchmark::State& state) { shoot(state, 8); }
BENCHMARK(BM_RifleShot);
BENCHMARK(BM_ShotgunShot);

}  // namespace
}  // namespace game
