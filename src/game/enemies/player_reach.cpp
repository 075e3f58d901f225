#include "game/enemies/player_reach.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace game {

namespace {

// The world holds a collider's pose as of the last physics step; anything that
// moves the player between steps moves him less than this.
constexpr float kPoseLag = 1;  // metres

// Radius about the collider's centre that holds all of its shape; < 0: unbounded.
float boundingRadius(const fo::Collider& c) {
  const fo::ShapeDesc s = c.shape();
  const fo::Vec3 scale = glm::abs(c.transform().lossyScale());
  const float grow = std::max({scale.x, scale.y, scale.z});
  switch (s.kind) {
    case fo::ShapeDesc::Box: return glm::length(s.size) * 0.5f * grow;
    case fo::ShapeDesc::Sphere: return s.radius * grow;
    case fo::ShapeDesc::Capsule: return std::max(s.radius, s.height * 0.5f) * grow;
    default: return -1;
  }
}

}  // namespace

PlayerReach& PlayerReach::of(fo::Engine& engine) {
  static PlayerReach reach;
  // A gone collider (or none yet) may mean another engine or a player placed
  // since: gather again rather than trust the list.
  const bool stale = reach.colliders_.empty() ||
                     std::any_of(reach.colliders_.begin(), reach.colliders_.end(), [](const auto& c) { return !c; });
  if (stale || reach.engine_ != &engine || reach.sceneId_ != engine.currentSceneId()) {
    reach.engine_ = &engine;
    reach.sceneId_ = engine.currentSceneId();
    reach.colliders_.clear();
    for (fo::Object* o : engine.findAllWithTag("Player"))
      for (fo::Collider* c : o->getComponents<fo::Collider>()) reach.colliders_.emplace_back(c);
  }
  return reach;
}

bool PlayerReach::nearRay(fo::Vec3 origin, fo::Vec3 dir) const {
  for (const fo::Ref<fo::Collider>& ref : colliders_) {
    const fo::Collider* c = ref.get();
    if (!c) continue;  // gone since: nothing to meet
    const float r = boundingRadius(*c);
    if (r < 0) return true;
    const fo::Vec3 toCentre = c->transform().transformPoint(c->center) - origin;
    const float along = std::max(glm::dot(toCentre, dir), 0.0f);
    const float reach = r + kPoseLag;
    if (glm::dot(toCentre - dir * along, toCentre - dir * along) <= reach * reach) return true;
  }
  return false;
}

}  // namespace game
