#include "tools/bot/enemy_watch.h"

#include <cstdio>

#include "platform/engine/object.h"
#include "platform/nav/nav_agent.h"

namespace fo::bot {

namespace {
constexpr float kArrived = 1.5f;  // metres from its destination that count as there

// It has somewhere to go: a path it is walking, or no mesh under it at all.
bool wantsToMove(const Object& root) {
  const NavAgent* agent = root.getComponent<NavAgent>();
  if (!agent || !agent->enabled()) return false;
  if (!agent->isOnNavMesh()) return true;
  return agent->hasPath() && !agent->isStopped && agent->remainingDistance() > kArrived;
}
}  // namespace

void EnemyWatch::observe(Object& root, bool inSight, float now) {
  const Vec3 at = root.transform().position();
  auto [it, fresh] = tracks_.try_emplace(&root);
  Track& t = it->second;
  if (fresh || inSight || !wantsToMove(root) || glm::distance(at, t.anchor) >= kProgress) {
    t.anchor = at;
    t.since = now;
    return;
  }
  if (t.reported || now - t.since < kStuckAfter) return;
  t.reported = true;
  char where[96];
  std::snprintf(where, sizeof where, " at (%.1f %.1f %.1f)", at.x, at.y, at.z);
  stuck_.push_back(root.name() + where);
}

}  // namespace fo::bot
