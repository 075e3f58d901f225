/*
 * Keeps one mesh and one Detour crowd for an engine and moves its agents through them. rebuild()
 * takes triangles from geometrySource, loads or builds the mesh and passes it to setMesh(), which
 * replaces the crowd and places the agents again. Agents join the list through attach() and leave
 * it through detach(); a slot_ of 0 or more marks one that is in the crowd. Each frame pushes
 * agent settings into the crowd, steps it and copies the results back.
 */
#include "platform/nav/nav_system.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/nav/detour_crowd.h"
#include "platform/nav/detour_mesh.h"
#include "platform/nav/nav_agent.h"

namespace fo {
namespace {

std::vector<std::pair<const Engine*, NavSystem*>>& registry() {
  static std::vector<std::pair<const Engine*, NavSystem*>> r;
  return r;
}

}  // namespace

NavSystem::NavSystem(Engine& engine, int order) : engine_(engine) {
  buildOptions.cacheDir = defaultNavCacheDir();
  registry().emplace_back(&engine, this);
  engine.addSystem(this, order);
}

NavSystem::~NavSystem() {
  engine_.removeSystem(this);
  // Agents may outlive the system, so their pointer to it and their indices are cleared.
  for (NavAgent* a : agents_) {
    a->system_ = nullptr;
    a->slot_ = a->listIndex_ = -1;
  }
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), std::pair<const Engine*, NavSystem*>(&engine_, this)), r.end());
}

NavSystem* NavSystem::of(const Engine& engine) {
  for (auto& [e, s] : registry())
    if (e == &engine) return s;
  return nullptr;
}

void NavSystem::rebuild() {
  if (!geometrySource) {
    log::writeOnce("nav.nosource", log::Level::Warning, "NavSystem: no geometry source; agents stand still");
    setMesh(nullptr);
    return;
  }
  const TriangleSoup soup = geometrySource(engine_);
  std::shared_ptr<const NavMesh> mesh = loadOrBuildNavMesh(soup, settings, buildOptions, &lastOutcome_);
  // Cleared for each rebuild so that a new scene can warn again. The check itself follows
  // setMesh() because it looks at mesh_.
  warnedStranded_ = false;
  setMesh(std::move(mesh));
  warnIfStranded();
}

void NavSystem::warnIfStranded() {
  // A scene without agents (a menu) needs no mesh; one with agents is told once.
  if (mesh_ || agents_.empty() || warnedStranded_ || !geometrySource) return;
  warnedStranded_ = true;
  log::warn("NavSystem: the scene has nothing walkable; ", agents_.front()->object().path(),
            " and any other agent stand still");
}

void NavSystem::setMesh(std::shared_ptr<const NavMesh> mesh) {
  // The old crowd points into the old mesh, so the agents leave it and it is freed before mesh_
  // lets that mesh go.
  resetCrowd();
  mesh_ = std::move(mesh);
  if (!mesh_) return;
  crowd_ = std::make_unique<Crowd>();
  crowd_->crowd.reset(dtAllocCrowd());
  if (!crowd_->crowd || !crowd_->crowd->init(maxAgents, maxAgentRadius, mesh_->impl().mesh.get())) {
    log::error("NavSystem: cannot make a crowd of ", maxAgents, " agents");
    // The mesh stays set after this failure, so path and ray queries still work while no agent is
    // placed.
    crowd_.reset();
    return;
  }
  setAvoidanceQualities(*crowd_->crowd);
  // Agents enabled before this system existed join now.
  for (NavAgent* a : engine_.findComponents<NavAgent>())
    if (a->isActiveAndEnabled() && !a->system_) attach(*a);
  // attach() has already tried to place those that just joined; this loop is for agents listed
  // before the mesh came.
  for (NavAgent* a : agents_)
    if (a->slot_ < 0) place(*a, a->transform().position(), true);
}

void NavSystem::resetCrowd() {
  for (NavAgent* a : agents_) unplace(*a);
  crowd_.reset();
}

bool NavSystem::sampleNearest(Vec3 p, Vec3& out, float maxDistance) const {
  Vec3 found;
  if (!mesh_ || !mesh_->sampleNearest(p, Vec3(maxDistance), found)) return false;
  // The mesh query tests a box, whose corners reach past maxDistance: with 2, an offset of (1.5,
  // 1.5, 0) is in the box but 2.12 away, and is refused here.
  if (glm::distance(p, found) > maxDistance) return false;
  out = found;
  return true;
}

bool NavSystem::findPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const {
  corners.clear();
  return mesh_ && mesh_->findPath(a, b, corners, placeExtent);
}

bool NavSystem::raycast(Vec3 a, Vec3 b, Vec3* hit) const { return mesh_ && mesh_->raycast(a, b, hit); }

int NavSystem::activeAgentCount() const {
  return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](NavAgent* a) { return a->slot_ >= 0; }));
}

void NavSystem::attach(NavAgent& a) {
  a.system_ = this;
  a.listIndex_ = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  if (crowd_) place(a, a.transform().position(), true);
  else warnIfStranded();
}

void NavSystem::detach(NavAgent& a) {
  unplace(a);
  const auto i = static_cast<size_t>(a.listIndex_);
  // The last agent fills the gap: detaching A from A, B, C leaves C, B, and C's listIndex_ becomes
  // 0. a.listIndex_ is cleared last, as the moved agent may be a itself.
  agents_[i] = agents_.back();
  agents_[i]->listIndex_ = a.listIndex_;
  agents_.pop_back();
  a.system_ = nullptr;
  a.listIndex_ = -1;
}

void NavSystem::onFrame(float dt) {
  // Paused game time freezes the crowd where it stands.
  if (!crowd_ || dt <= 0) return;

  // Fields the game changed since the last step (speed, halting, size), and
  // the avoidance each agent's crowd calls for now.
  for (NavAgent* a : agents_)
    if (a->slot_ >= 0) applyParams(*a);

  crowd_->crowd->update(dt, nullptr);

  // Arrivals, then the objects follow their agents.
  for (NavAgent* a : agents_) {
    if (a->slot_ < 0) continue;
    arrive(*a);
    writeBack(*a, dt);
  }
}

void NavSystem::onSceneLoaded() { rebuild(); }

void NavSystem::onSceneUnloading() {
  // Agents kept across the load are placed again on the next scene's mesh.
  setMesh(nullptr);
}

}  // namespace fo
