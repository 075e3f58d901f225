#pragma once
// Inside the navigation folder only: the Detour crowd behind a NavSystem.
#include <DetourCrowd.h>

#include <memory>

#include "platform/nav/nav_system.h"

namespace fo {

struct DetourCrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct NavSystem::Crowd {
  std::unique_ptr<dtCrowd, DetourCrowdDeleter> crowd;
};

// Steering every agent uses; the benchmarks give raw Detour agents the same.
constexpr unsigned char kCrowdUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                            DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Crowd parameters for an agent of this size and speed.
inline dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration) {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  p.maxSpeed = speed;
  p.collisionQueryRange = radius * 12.0f;
  p.pathOptimizationRange = radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = kCrowdUpdateFlags;
  return p;
}

}  // namespace fo
