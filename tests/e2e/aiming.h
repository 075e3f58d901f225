#pragma once
// Pointing the player's gun at a mark in a shipped level, for tests that
// then fire it with the mouse and look at what the shots leave.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/fps/look_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace game::test {

// The nearest wall, rock or log pile at least `least` metres tall in plain
// sight from `from` within `reach` metres; `aim` gets the point of it a ray
// from `from` meets.
inline const fo::Collider* hardCover(fo::Engine& e, fo::Vec3 from, fo::Vec3& aim, float reach = 60,
                                     float least = 0) {
  std::vector<const fo::Collider*> hard;
  for (const fo::Collider* c : e.findComponents<fo::Collider>())
    if ((c->surface == "Stone" || c->surface == "Wood") && !c->isTrigger && c->transform().lossyScale().y >= least)
      hard.push_back(c);
  std::sort(hard.begin(), hard.end(), [&](const fo::Collider* a, const fo::Collider* b) {
    return glm::distance(a->transform().position(), from) < glm::distance(b->transform().position(), from);
  });
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(e);
  for (const fo::Collider* c : hard) {
    const fo::Vec3 to = c->transform().position();
    if (glm::distance(to, from) > reach) break;
    fo::RayHit hit;
    if (world.raycast(from, glm::normalize(to - from), hit, reach + 20) && hit.collider == c) {
      aim = hit.point;
      return c;
    }
  }
  return nullptr;
}

// Turns the view until `gun` (whose rays leave along its own forward)
// points along `way`, then `low` degrees under it: each shot kicks the gun
// up before its ray leaves, so a burst climbs from there through the mark.
// `wait` lets the game run for a number of seconds.
inline void aimAlong(fo::LookController& look, const fo::Object& gun, fo::Vec3 way, float low,
                     const std::function<void(float)>& wait) {
  way = glm::normalize(way);
  float yaw = glm::degrees(std::atan2(way.x, way.z)), pitch = -glm::degrees(std::asin(way.y));
  for (int i = 0; i < 3; ++i) {
    look.yaw = yaw;
    look.pitch = pitch;  // a smaller pitch looks higher
    wait(0.4f);
    const fo::Vec3 f = gun.transform().forward();
    yaw += glm::degrees(std::atan2(way.x, way.z) - std::atan2(f.x, f.z));
    pitch += glm::degrees(std::asin(f.y) - std::asin(way.y));
  }
  look.pitch = pitch + low;
  wait(0.4f);
}

}  // namespace game::test
