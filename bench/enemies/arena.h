#pragma once
// The ground the enemy benchmarks fight on: a 200 m terrain like the
// environments' (flat play area in the middle) and where the enemies stand.
#include <cmath>
#include <filesystem>

#include <memory>

#include "game/enemies/register_enemies.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/fps/register_fps.h"
#include "platform/nav/register_nav.h"
#include "platform/physics/register.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/renderer.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/register.h"

namespace fo::bench {

// Every component the enemy templates use, and a store in memory.
inline void registerOnce() {
  static const bool done = [] {
    registerTerrainComponents();
    registerPhysicsComponents();
    registerNavComponents();
    registerRenderComponents();
    registerUiComponents();
    registerAudioComponents();
    registerAnimComponents();
    registerFpsComponents();
    game::registerEnemiesComponents();
    setStore(std::make_unique<MemoryStore>());
    return true;
  }();
  (void)done;
}

inline Terrain& makeArena(Engine& engine) {
  Object& ground = engine.createObject("Ground");
  ground.tag = "Environment";
  Terrain& t = ground.addComponent<Terrain>();
  t.sizeX = t.sizeZ = 200;
  t.resolution = 81;
  t.height = 10;
  t.seed = 37;
  t.featureSize = 50;
  t.flatRadius = 45;
  t.regenerate();
  ground.addComponent<TerrainCollider>();
  return t;
}

// The arena's nav mesh is cached here between runs.
inline std::filesystem::path arenaCacheDir() { return std::filesystem::temp_directory_path() / "fo_enemies_bench"; }

// Enemy i of `count` on rings 8 to 40 m out: a golden-angle spiral, even
// spread, the same every run.
inline Vec3 enemySpot(const Terrain& t, int i, int count) {
  const float r = 8 + 32 * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
  const float a = 2.39996f * static_cast<float>(i);
  Vec3 at{r * std::cos(a), 0, r * std::sin(a)};
  at.y = t.worldHeightAt(at);
  return at;
}

}  // namespace fo::bench
