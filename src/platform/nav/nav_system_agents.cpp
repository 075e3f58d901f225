// Agents in the crowd: placing them on the mesh, orders, per-step upkeep
// and what they report.
#include <DetourCommon.h>

#include <cmath>
#include <limits>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/nav/detour_crowd.h"
#include "platform/nav/detour_mesh.h"
#include "platform/nav/nav_agent.h"

namespace fo {
namespace {

// The least distance arrive accepts, even when stoppingDistance is zero.
constexpr float kArrivedWithin = 0.05f;  // metres: Detour eases in without ever quite arriving
// Size of the corner buffer in remainingDistance; a way with more corners is summed only as far as
// the buffer reaches.
constexpr int kMaxCorners = 256;

CrowdSteering steeringOf(const NavAgent& a) {
  return {a.avoidanceQuality, a.crowdedAvoidanceQuality, a.crowdedNeighbours, a.crowdedReach};
}

// Crowded: by the neighbours it had on the last step (none before its first).
dtCrowdAgentParams paramsOf(const NavAgent& a, bool crowded) {
  // A halted agent stays in the crowd with its target and only has its top speed set to zero, so
  // it can walk on once isStopped clears.
  dtCrowdAgentParams p = crowdParams(a.radius, a.height, a.isStopped ? 0.0f : a.speed, a.acceleration);
  steeringOf(a).apply(p, crowded, a.isStopped);
  return p;
}

// Clears the actual velocity and the wanted one before and after avoidance. Detour moves vel
// towards nvel no faster than the acceleration allows, so an agent left to itself would coast.
void stopDead(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

bool isPending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Expects an agent without a slot: slot_ is overwritten, so an earlier crowd entry would be left
// behind. That is why warp calls unplace first. On failure the agent stays out of the crowd.
void NavSystem::place(NavAgent& a, Vec3 position, bool warnIfMoved) {
  if (!crowd_) return;
  dtCrowd& crowd = *crowd_->crowd;
  dtPolyRef ref = 0;
  Vec3 onMesh;
  crowd.getNavMeshQuery()->findNearestPoly(dt(position), dt(placeExtent), crowd.getFilter(0), &ref, dt(onMesh));
  if (!ref) {
    log::warn("NavAgent on '", a.object().path(), "' is not near the navigation mesh; it stands still");
    return;
  }
  const Vec3 moved = onMesh - position;
  // Small shifts from snapping are normal and not reported. With a cellSize of 0.2, a shift of 0.1
  // in both x and z is about 0.14 and passes silently.
  if (warnIfMoved && (std::hypot(moved.x, moved.z) > settings.cellSize || std::abs(moved.y) > settings.agentMaxClimb))
    log::warn("NavAgent on '", a.object().path(), "' started off the navigation mesh; moved ", glm::length(moved),
              " m onto it");
  const dtCrowdAgentParams params = paramsOf(a, false);
  const int slot = crowd.addAgent(dt(onMesh), &params);
  if (slot < 0) {
    log::writeOnce("nav.crowdfull", log::Level::Warning,
                   log::concat("NavSystem: the crowd is full (maxAgents ", maxAgents, "); NavAgent on '",
                               a.object().path(), "' and later ones stand still"));
    return;
  }
  a.slot_ = slot;
  a.applied_ = {a.speed, a.acceleration, a.radius, a.height, a.isStopped, false};
  // NaN differs from every position, itself included, so the next writeBack with a groundSource
  // must ask it again.
  a.groundFrom_ = Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0};  // placed anew: look for the ground again
  a.transform().setPosition(onMesh);
  // A halted agent keeps its path, so it is planned again here.
  if (a.hasDestination_) {
    // request clears isStopped, so the halt is saved and put back around it.
    const bool stopped = a.isStopped;
    request(a, a.destination_);
    a.isStopped = stopped;
  }
}

void NavSystem::unplace(NavAgent& a) {
  if (a.slot_ < 0) return;
  if (crowd_) crowd_->crowd->removeAgent(a.slot_);
  // Cleared even when the crowd is already gone: a negative slot is what the other methods read as
  // not placed.
  a.slot_ = -1;
}

// A target with no mesh near it returns false before anything is changed, so the previous order
// stands.
bool NavSystem::request(NavAgent& a, Vec3 target) {
  if (a.slot_ < 0) return false;
  dtCrowd& crowd = *crowd_->crowd;
  // The same order again (soldiers repeat theirs every frame) keeps the path
  // being walked: planning it anew would cost a path search and change nothing.
  const dtCrowdAgent& ag = *crowd.getAgent(a.slot_);
  // Compares with the target as it was asked for, since destination_ has been snapped to the mesh
  // and may never equal it. A failed path is not kept, so repeating that order searches again.
  if (a.hasDestination_ && target == a.requested_ && (ag.targetState == DT_CROWDAGENT_TARGET_VALID || isPending(ag))) {
    a.isStopped = false;
    return true;
  }
  dtPolyRef ref = 0;
  Vec3 onMesh;
  crowd.getNavMeshQuery()->findNearestPoly(dt(target), dt(placeExtent), crowd.getFilter(0), &ref, dt(onMesh));
  if (!ref || !crowd.requestMoveTarget(a.slot_, ref, dt(onMesh))) return false;
  a.destination_ = onMesh;
  a.requested_ = target;
  a.hasDestination_ = true;
  a.isStopped = false;
  return true;
}

void NavSystem::reset(NavAgent& a) {
  a.hasDestination_ = false;
  if (a.slot_ >= 0) crowd_->crowd->resetMoveTarget(a.slot_);
}

// Looks for the mesh before unplacing, so an agent with nowhere to go keeps its slot and order. A
// kept destination is planned again from the new spot by place.
bool NavSystem::warp(NavAgent& a, Vec3 position) {
  Vec3 onMesh;
  if (!crowd_ || !mesh_->sampleNearest(position, placeExtent, onMesh)) return false;
  unplace(a);
  place(a, onMesh, false);
  return a.slot_ >= 0;
}

void NavSystem::applyParams(NavAgent& a) {
  dtCrowd& crowd = *crowd_->crowd;
  const bool crowded = steeringOf(a).crowded(*crowd.getAgent(a.slot_));
  const NavAgent::Applied& was = a.applied_;
  if (was.speed == a.speed && was.acceleration == a.acceleration && was.radius == a.radius &&
      was.height == a.height && was.stopped == a.isStopped && was.crowded == crowded)
    return;
  const dtCrowdAgentParams params = paramsOf(a, crowded);
  crowd.updateAgentParameters(a.slot_, &params);
  // Halting stops on the spot rather than coasting to a stop.
  if (a.isStopped && !was.stopped) stopDead(*crowd.getEditableAgent(a.slot_));
  a.applied_ = {a.speed, a.acceleration, a.radius, a.height, a.isStopped, crowded};
}

void NavSystem::arrive(NavAgent& a) {
  if (!a.hasDestination_) return;
  dtCrowd& crowd = *crowd_->crowd;
  const dtCrowdAgent& ag = *crowd.getAgent(a.slot_);
  if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    // The crowd's target state stays FAILED, so pathFailed goes on reporting it until a new order
    // or a reset.
    a.hasDestination_ = false;
    return;
  }
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.ncorners == 0) return;
  // The crowd holds only the next few corners. Unless the last one is flagged as the path's end it
  // is a mere turn, and stopping there would be too early.
  if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return;
  const float* end = &ag.cornerVerts[(ag.ncorners - 1) * 3];
  if (dtVdist2D(ag.npos, end) > std::max(a.stoppingDistance, kArrivedWithin)) return;
  a.hasDestination_ = false;
  crowd.resetMoveTarget(a.slot_);
  // Without autoBraking the leftover speed is dropped at once; otherwise it runs out at the
  // agent's acceleration.
  if (!a.autoBraking) stopDead(*crowd.getEditableAgent(a.slot_));
}

void NavSystem::writeBack(NavAgent& a, float dt) {
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(a.slot_);
  Transform& t = a.transform();
  Vec3 p = fromDt(ag.npos);
  if (groundSource) {
    // An agent where it stood last frame stands on the same ground.
    if (p != a.groundFrom_) {
      a.groundFrom_ = p;
      a.groundY_ = groundSource(p, a);
    }
    // Only the transform takes the ground's height; the crowd keeps its own position on the mesh.
    // Where no ground was found, the mesh height stays.
    if (a.groundY_) p.y = *a.groundY_;
  }
  t.setPosition(p);
  if (!a.updateRotation) return;
  const Vec3 heading{ag.vel[0], 0, ag.vel[2]};
  // The limit is on squared speed, so below 0.01 m/s the agent keeps its facing instead of turning
  // after a jittery direction.
  if (glm::dot(heading, heading) < 1e-4f) return;
  const Quat want = math::lookRotation(heading);
  const Quat now = t.rotation();
  const float angle = math::angleBetween(now, want);
  const float step = a.angularSpeed * dt;
  // Turns by at most one step: with 30 to go and a step of 6, slerp gets 0.2. The first case also
  // covers an angle of zero, which must not be divided by.
  t.setRotation(angle <= step ? want : math::slerp(now, want, step / angle));
}

bool NavSystem::pathPending(const NavAgent& a) const {
  return a.slot_ >= 0 && a.hasDestination_ && isPending(*crowd_->crowd->getAgent(a.slot_));
}

bool NavSystem::pathFailed(const NavAgent& a) const {
  // An agent outside the crowd counts as failed, as no path can be found for it.
  return a.slot_ < 0 || crowd_->crowd->getAgent(a.slot_)->targetState == DT_CROWDAGENT_TARGET_FAILED;
}

float NavSystem::remainingDistance(const NavAgent& a) const {
  if (a.slot_ < 0 || !a.hasDestination_) return 0;
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(a.slot_);
  // Infinity keeps a caller that compares distances from taking an unplanned path for an arrival.
  if (isPending(ag)) return std::numeric_limits<float>::infinity();
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0;
  // The crowd keeps only the next few corners; the whole way is walked here.
  float corners[kMaxCorners * 3];
  int count = 0;
  crowd_->crowd->getNavMeshQuery()->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(),
                                                     ag.corridor.getPathCount(), corners, nullptr, nullptr,
                                                     &count, kMaxCorners);
  float total = 0;
  const float* from = ag.npos;
  // The first corner is the start itself and adds next to nothing; corners at 0, 3 and then 4
  // metres further give 7.
  for (int i = 0; i < count; ++i) {
    total += dtVdist(from, corners + 3 * i);
    from = corners + 3 * i;
  }
  return total;
}

Vec3 NavSystem::velocity(const NavAgent& a, bool desired) const {
  if (a.slot_ < 0) return Vec3(0);
  const dtCrowdAgent& ag = *crowd_->crowd->getAgent(a.slot_);
  // dvel is the velocity the path asks for, before avoidance and the acceleration limit.
  return fromDt(desired ? ag.dvel : ag.vel);
}

}  // namespace fo
