#pragma once
// Inside the navigation folder only: the Detour crowd behind a NavSystem.
#include <DetourCrowd.h>

#include <algorithm>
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

// The avoidance searches NavAgent's qualities 1 to 3 stand for, in the
// crowd's parameter slots 0 to 2. A search tries (1 + divisions * rings)
// velocities per refinement, each against every neighbour and wall nearby,
// so its cost grows with the crowd round the agent; 3 is Detour's own
// default (75 tries), 1 tries 12.
inline void setAvoidanceQualities(dtCrowd& crowd) {
  struct Search {
    unsigned char divisions, rings, refinements;
  };
  constexpr Search kSearches[] = {{5, 1, 2}, {7, 2, 2}, {7, 2, 5}};
  for (int slot = 0; slot < 3; ++slot) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(slot);
    p.adaptiveDivs = kSearches[slot].divisions;
    p.adaptiveRings = kSearches[slot].rings;
    p.adaptiveDepth = kSearches[slot].refinements;
    crowd.setObstacleAvoidanceParams(slot, &p);
  }
}

// How an agent steers round its neighbours (NavAgent's fields of the same
// names): avoidance qualities run from 0 (none: it still keeps its distance
// and is pushed apart from others) to 3; with `crowdedNeighbours` (> 0)
// neighbours round it on the last step it is crowded, steers with
// `crowdedAvoidanceQuality` and looks for neighbours and walls within
// `crowdedReach` metres (> 0; else its usual reach).
struct CrowdSteering {
  int avoidanceQuality = 3;
  int crowdedAvoidanceQuality = 3;
  int crowdedNeighbours = 0;
  float crowdedReach = 0;

  bool crowded(const dtCrowdAgent& ag) const { return crowdedNeighbours > 0 && ag.nneis >= crowdedNeighbours; }

  // Sets `p` for this step; a halted agent does not dodge.
  void apply(dtCrowdAgentParams& p, bool isCrowded, bool halted) const {
    if (isCrowded && crowdedReach > 0) p.collisionQueryRange = crowdedReach;
    const int quality = halted ? 0 : isCrowded ? crowdedAvoidanceQuality : avoidanceQuality;
    if (quality <= 0) {
      p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
      return;
    }
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(quality, 3) - 1);
  }
};

// Crowd parameters for an agent of this size and speed, steering with the
// most thorough avoidance at its usual reach.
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
  p.obstacleAvoidanceType = 2;  // quality 3
  return p;
}

}  // namespace fo
