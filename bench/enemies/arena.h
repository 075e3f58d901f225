#pragma once
// The ground the enemy benchmarks fight on: a 200 m terrain like the
// environments' (flat play area in the middle) and where the enemies stand.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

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

// `count` spots of a `layout`-enemy spiral: all of them, or (count < layout)
// the `count` with the smallest bearing, a wedge of the whole ring. A wedge
// keeps the whole ring's spacing and has the same ranks ahead of each
// soldier, so per soldier it fights as the whole ring does.
inline std::vector<Vec3> enemySpots(const Terrain& t, int count, int layout) {
  std::vector<std::pair<float, int>> byBearing;
  for (int i = 0; i < layout; ++i) {
    const Vec3 at = enemySpot(t, i, layout);
    byBearing.emplace_back(std::atan2(at.z, at.x) + (at.z < 0 ? 2 * std::numbers::pi_v<float> : 0.0f), i);
  }
  std::sort(byBearing.begin(), byBearing.end());
  byBearing.resize(static_cast<size_t>(std::min(count, layout)));
  std::sort(byBearing.begin(), byBearing.end(), [](auto& a, auto& b) { return a.second < b.second; });
  std::vector<Vec3> out;
  for (const auto& [bearing, i] : byBearing) out.push_back(enemySpot(t, i, layout));
  return out;
}

}  // namespace fo::bench
