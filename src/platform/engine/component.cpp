/*
 * Gives components their handle, their enabled state and a short way to engine services.
 * Scheduling, routines and named operations are forwarded with the component itself as the owner,
 * so the engine holds that state. These calls go through object_, which must be set first.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"

namespace fo {

const char* callbackName(Callback c) {
  switch (c) {
    case Callback::Create: return "created";
    case Callback::Enable: return "enabled";
    case Callback::Disable: return "disabled";
    case Callback::Start: return "first frame";
    case Callback::Tick: return "frame tick";
    case Callback::PhysicsTick: return "physics tick";
    case Callback::LateTick: return "late tick";
    case Callback::TriggerEnter: return "trigger enter";
    case Callback::TriggerStay: return "trigger stay";
    case Callback::TriggerExit: return "trigger exit";
    case Callback::CollisionEnter: return "collision enter";
    case Callback::BecameVisible: return "became visible";
    case Callback::BecameInvisible: return "became invisible";
    case Callback::Focus: return "focus";
    case Callback::Pause: return "pause";
    case Callback::Destroy: return "destroyed";
  }
  return "?";
}

Handle componentHandle(const Component* c) { return c->handle(); }

// object_ and type_ are still null here, so a derived constructor must not use engine(),
// transform() or type().
Component::Component() { handle_ = componentSlots().acquire(this); }
Component::~Component() { componentSlots().release(handle_); }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

bool Component::overrides(Callback c) const {
  // Bit n of the mask stands for the enumerator with value n: Tick is 4, so it tests 16.
  // Reordering Callback changes what each bit means.
  return (type_->callbacks >> static_cast<uint32_t>(c)) & 1u;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the engine is told, so whatever it runs in response sees the new state. Under an
  // inactive object only the flag and the shape mark change.
  enabled_ = on;
  if (object_) object_->markShapeChanged();
  if (!object_ || !object_->activeInHierarchy()) return;
  if (on) engine().componentBecameLive(*this);
  else engine().componentStoppedLive(*this);
}

void Component::schedule(std::string_view op, float delay) {
  // The scheduler takes an absolute time: delay 2 at game time 10 is passed as 12. The last 0
  // means no repeat.
  engine().scheduler().schedule(*this, op, engine().time().gameTime + delay, 0);
}

void Component::scheduleRepeating(std::string_view op, float delay, float interval) {
  // The floor keeps a zero or negative interval from being passed on as a one-time call; NaN fails
  // the comparison and gets it too.
  engine().scheduler().schedule(*this, op, engine().time().gameTime + delay,
                                interval > 1e-4f ? interval : 1e-4f);
}

void Component::cancel(std::string_view op) { engine().scheduler().cancel(*this, op); }
void Component::cancelAll() { engine().scheduler().cancelAll(*this); }
bool Component::isScheduled(std::string_view op) const {
  return engine().scheduler().isScheduled(*this, op);
}

void Component::startRoutine(std::string_view name, Routine r) {
  engine().routines().start(engine(), *this, name, std::move(r));
}
void Component::stopRoutine(std::string_view name) { engine().routines().stop(*this, name); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }
bool Component::isRoutineRunning(std::string_view name) const {
  return engine().routines().isRunning(*this, name);
}

bool Component::call(std::string_view op, const Value& arg) {
  return engine().invokeOp(*this, op, arg, "operation");
}

}  // namespace fo
