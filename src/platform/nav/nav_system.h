#pragma once
// Navigation for one engine: builds (or loads) the scene's mesh when a scene
// has loaded, moves the agents with a crowd every frame and answers mesh
// queries. Create it after the Engine and destroy it before:
//
//   fo::NavSystem nav(engine);
//   nav.geometrySource = [](fo::Engine& e) { return fo::collectStaticGeometry(e); };
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/geometry.h"
#include "platform/nav/nav_cache.h"
#include "platform/nav/nav_mesh.h"

namespace fo {

class NavAgent;

class NavSystem : public EngineSystem {
 public:
  // Joins `engine`'s frame at `order` (see Engine::addSystem).
  explicit NavSystem(Engine& engine, int order = 0);
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The navigation system of `engine`, or nullptr.
  static NavSystem* of(const Engine& engine);

  // --- Settings, read by rebuild().
  std::function<TriangleSoup(Engine&)> geometrySource;  // the scene's static triangles
  // The height of the ground under an agent standing at `at` on the mesh,
  // if there is ground within half a metre: the mesh's surface lies up to a
  // voxel off it, and agents stand on what their feet would touch. Without
  // it agents stand on the mesh.
  std::function<std::optional<float>(Vec3 at, const NavAgent& agent)> groundSource;
  NavMeshSettings settings;
  NavBuildOptions buildOptions;   // cacheDir starts as defaultNavCacheDir()
  int maxAgents = 256;            // crowd capacity; agents beyond it stay still (logged)
  // Metres, the largest NavAgent::radius in use. The crowd finds neighbours
  // on a grid of cells three times this, and keeps the first 32 agents its
  // cells hold: too large a value and, packed tight, an agent misses the
  // ones right beside it and walks through them.
  float maxAgentRadius = 0.5f;
  Vec3 placeExtent{2, 4, 2};      // half box, metres, searched to put an agent or destination on the mesh

  // Builds or loads the mesh from geometrySource and puts every enabled
  // agent on it. Without a source, or with nothing walkable, there is no
  // mesh and agents stand still.
  void rebuild();
  // Uses `mesh` (may be nullptr) instead of building one.
  void setMesh(std::shared_ptr<const NavMesh> mesh);
  const NavMesh* mesh() const { return mesh_.get(); }
  // How the last rebuild() got its mesh.
  NavCacheOutcome lastBuildOutcome() const { return lastOutcome_; }

  // --- Queries on the current mesh; all false without one.
  // The nearest mesh point within `maxDistance` metres of p.
  bool sampleNearest(Vec3 p, Vec3& out, float maxDistance) const;
  bool findPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const;
  bool raycast(Vec3 a, Vec3 b, Vec3* hit = nullptr) const;

  // Agents placed in the crowd.
  int activeAgentCount() const;

  // --- Engine phases.
  void onFrame(float dt) override;
  void onSceneLoaded() override;
  void onSceneUnloading() override;

 private:
  friend class NavAgent;
  struct Crowd;
  void attach(NavAgent& a);
  void detach(NavAgent& a);
  // Agents in the crowd (nav_system_agents.cpp).
  void place(NavAgent& a, Vec3 position, bool warnIfMoved);
  void unplace(NavAgent& a);
  bool request(NavAgent& a, Vec3 target);
  void reset(NavAgent& a);
  bool warp(NavAgent& a, Vec3 position);
  void applyParams(NavAgent& a);
  void arrive(NavAgent& a);
  void writeBack(NavAgent& a, float dt);
  bool pathPending(const NavAgent& a) const;
  bool pathFailed(const NavAgent& a) const;
  float remainingDistance(const NavAgent& a) const;
  Vec3 velocity(const NavAgent& a, bool desired) const;
  void resetCrowd();
  void warnIfStranded();  // once per scene, when an agent has no mesh to stand on

  Engine& engine_;
  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<Crowd> crowd_;
  std::vector<NavAgent*> agents_;  // every enabled agent, placed or not
  bool warnedStranded_ = false;    // agents were told this scene has no mesh
  NavCacheOutcome lastOutcome_ = NavCacheOutcome::BuiltNoCache;
};

}  // namespace fo
