#pragma once
// The base of every component. The engine calls the virtual callbacks below
// at their moments (see Engine::frame); a type that does not override a
// callback is never visited for it. Overrides must be public.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/handle.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/value.h"

namespace fo {

class Object;
class Transform;
class Engine;
class Collider;
struct TypeInfo;

enum class Callback : uint32_t {
  Create, Enable, Disable, Start, Tick, PhysicsTick, LateTick,
  TriggerEnter, TriggerStay, TriggerExit, CollisionEnter,
  BecameVisible, BecameInvisible, Focus, Pause, Destroy,
};
const char* callbackName(Callback c);

// A contact reported to onCollisionEnter.
struct Collision {
  Collider* collider = nullptr;  // the other object's collider
  Object* object = nullptr;      // the other object
  float impulse = 0;             // size of the contact impulse, N*s
  float point[3] = {0, 0, 0};    // a contact point in world space
  float normal[3] = {0, 1, 0};
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Marked for destruction at the end of this frame: lookups no longer find it.
  bool destroyed() const { return destroyed_; }

  // Scheduled calls: runs the named operation `op` after `delay` game
  // seconds. Scheduling a name again adds another call.
  void schedule(std::string_view op, float delay);
  // Runs `op` after `delay`, then every `interval` (> 0) game seconds.
  void scheduleRepeating(std::string_view op, float delay, float interval);
  void cancel(std::string_view op);  // removes every pending call of `op`
  void cancelAll();
  bool isScheduled(std::string_view op) const;

  // Routines: runs `r` at once to its first wait. Several may share a name.
  void startRoutine(std::string_view name, Routine r);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

  // Calls one of this component's named operations; false when it has none
  // of that name or the argument does not fit.
  bool call(std::string_view op, const Value& arg = {});

  // Callbacks.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  virtual void onTick() {}
  virtual void onPhysicsTick() {}
  virtual void onLateTick() {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onBecameVisible() {}
  virtual void onBecameInvisible() {}
  virtual void onFocus(bool) {}
  virtual void onPause(bool) {}
  virtual void onDestroy() {}

  bool overrides(Callback c) const;
  Handle handle() const { return handle_; }

 private:
  friend class Object;
  friend class Engine;
  friend class Scheduler;
  friend class RoutineRunner;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool created_ = false;   // onCreate has run
  bool started_ = false;   // onStart has run
  bool live_ = false;      // enabled and its object active: in the tick lists
  bool destroyed_ = false; // marked for destruction at the end of the frame
  bool startQueued_ = false;
  int listIndex_[3] = {-1, -1, -1};  // place in the engine's tick lists
  int routineCount_ = 0;
};

}  // namespace fo
