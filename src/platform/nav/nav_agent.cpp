/*
 * Connects an agent component to the engine's NavSystem, which does the path and crowd work.
 * Enabling attaches the agent, and disabling or destroying it detaches it; in between, calls are
 * forwarded through system_. Without a system, setDestination() and warp() return false and the
 * queries answer false or zero.
 */
#include "platform/nav/nav_agent.h"

#include "platform/engine/log.h"
#include "platform/nav/nav_system.h"

namespace fo {

void NavAgent::describe(TypeBuilder<NavAgent>& t) {
  t.name("NavAgent")
      .field("speed", &NavAgent::speed)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("acceleration", &NavAgent::acceleration)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("autoBraking", &NavAgent::autoBraking)
      .field("updateRotation", &NavAgent::updateRotation)
      .field("isStopped", &NavAgent::isStopped)
      .field("avoidanceQuality", &NavAgent::avoidanceQuality)
      .field("crowdedAvoidanceQuality", &NavAgent::crowdedAvoidanceQuality)
      .field("crowdedNeighbours", &NavAgent::crowdedNeighbours)
      .field("crowdedReach", &NavAgent::crowdedReach)
      .op("Stop", &NavAgent::Stop)
      .op("Resume", &NavAgent::Resume)
      .op("ResetPath", &NavAgent::resetPath)
      .op("SetSpeed", &NavAgent::SetSpeed)
      .op("GoTo", &NavAgent::GoTo);
}

// Covers an agent destroyed while still attached, so the system's list does not keep a dead agent.
NavAgent::~NavAgent() {
  if (system_) system_->detach(*this);
}

void NavAgent::onEnable() {
  if (NavSystem* s = NavSystem::of(engine())) return s->attach(*this);
  log::writeOnce("nav.nosystem", log::Level::Warning,
                 log::concat("NavAgent on '", object().path(), "': the engine has no navigation system"));
}

void NavAgent::onDisable() {
  if (system_) system_->detach(*this);
}

bool NavAgent::setDestination(Vec3 target) { return system_ && system_->request(*this, target); }

void NavAgent::resetPath() {
  if (system_) return system_->reset(*this);
  // Without a system only the flag is cleared; destination_ keeps its old value.
  hasDestination_ = false;
}

bool NavAgent::warp(Vec3 position) { return system_ && system_->warp(*this, position); }

// Reads the position once, so a target that moves later is not followed; a null target leaves the
// current path alone.
void NavAgent::GoTo(Object* target) {
  if (target) setDestination(target->transform().position());
}

bool NavAgent::hasPath() const { return hasDestination_ && system_ && !system_->pathFailed(*this); }
bool NavAgent::pathPending() const { return system_ && system_->pathPending(*this); }
float NavAgent::remainingDistance() const { return system_ ? system_->remainingDistance(*this) : 0.0f; }
// The flag picks the answer: false for the actual velocity, true for the one wanted before
// avoidance.
Vec3 NavAgent::velocity() const { return system_ ? system_->velocity(*this, false) : Vec3(0); }
Vec3 NavAgent::desiredVelocity() const { return system_ ? system_->velocity(*this, true) : Vec3(0); }

}  // namespace fo
