#pragma once
// The engine: owns every object, runs the frame, the clocks, scheduled calls,
// routines and scene changes, and hosts the platform systems (physics,
// navigation, rendering, audio, input) that plug into its phases.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/time.h"

namespace fo {

class SceneManager;
class Template;
struct TemplateRef;
struct CloneMap;

// A platform subsystem hooked into the frame. Every hook is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onInput() {}               // first phase of a frame
  virtual void onFixedStep(float) {}      // after the components' physics ticks, once per step
  virtual void onFrame(float) {}          // after routines, before late ticks
  virtual void onRender() {}              // last phase
  virtual void onSceneLoaded() {}         // a new scene's objects exist
  virtual void onSceneUnloading() {}      // before the old scene's objects go
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the last one made); nullptr when none.
  static Engine* current();

  // --- Time
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  float delta() const { return time_.delta(); }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  float timeScale() const { return time_.timeScale; }
  void setFixedStep(float s) { time_.fixedStep = s > 1e-6f ? s : 1e-6f; }

  // --- The frame: input, fixed steps, first frames, ticks, scheduled calls,
  // routines, late ticks, destruction, scene change, render.
  void frame(float realDelta);

  // --- Objects
  // A new active root object (or child of `parent`) in the current scene.
  Object& createObject(std::string name, Object* parent = nullptr);
  // Destroys at the end of this frame, or after `delay` game seconds.
  void destroy(Object* o, float delay = 0);
  void destroy(Component* c);
  // Keeps a root object (and its children) when scenes change.
  void keepOnLoad(Object* o);
  const std::vector<Object*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  // Finding. Only active objects are found unless includeInactive.
  Object* findByName(std::string_view nameOrPath, bool includeInactive = false) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  template <class T> T* findComponent(bool includeInactive = false) const;
  template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;

  // A copy of `original`'s tree under `parent` (nullptr: a root), its
  // references into the tree pointing into the copy (`map` says where each
  // object and component went). Its callbacks run as for any new object,
  // unless the scenes hold them.
  Object& clone(const Object& original, Object* parent, CloneMap& map);
  // Takes a tree out of the engine: no longer found, ticked or destroyed
  // with the scene, and inactive; whoever takes it owns it. Only for a tree
  // none of whose components has gone live.
  std::vector<std::unique_ptr<Object>> detach(Object& root);
  // --- Templates (content/templates/<name>.json)
  Object* instantiate(const TemplateRef& t, Vec3 position, Quat rotation, Object* parent = nullptr);
  Object* instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent = nullptr);

  // --- Scenes
  SceneManager& scenes() { return *scenes_; }

  // --- Platform systems, run in ascending `order` within each phase.
  void addSystem(EngineSystem* s, int order = 0);
  void removeSystem(EngineSystem* s);

  // --- Application notifications, delivered to every live component.
  void notifyFocus(bool focused);
  void notifyPause(bool paused);

  // Runs `fn` for component `c`; a failure inside it is logged once per
  // component and callback with the object's path, and ends only that call.
  template <class F>
  void guard(Component& c, const char* what, F&& fn, std::string_view detail = {});
  // Calls a named operation through guard(); false when `c` has no such op.
  bool invokeOp(Component& c, std::string_view op, const Value& arg, const char* why);

  Scheduler& scheduler() { return scheduler_; }
  RoutineRunner& routines() { return routines_; }

  // Internal: used by Object and Component.
  void componentBecameLive(Component& c);
  void componentStoppedLive(Component& c);
  void adoptObject(std::unique_ptr<Object> o, Object* parent);
  void runCreateAndEnable(Object& root);
  void reportFailure(Component& c, const char* what, std::string_view detail, const char* message);
  int currentSceneId() const { return sceneId_; }
  void beginScene();  // objects made from now on belong to a new scene
  void sceneLoaded();  // tells the systems a new scene's objects exist
  void destroySceneObjects();  // every object not kept on load, now

 private:
  enum TickList { Tick, PhysicsTick, LateTick, kTickLists };
  void runFixedSteps();
  void runPendingStarts();
  void runTickList(TickList which);
  void runDelayedDestroys();
  void destroyMarked();
  void destroyNow(Object& o);
  void markDestroyed(Object& o);  // o and everything below it
  void compactTickLists();
  void addToTickLists(Component& c);
  template <class Fn> void forEachSystem(Fn&& fn);

  TimeState time_;
  std::vector<std::unique_ptr<Object>> objects_;  // every live object
  std::vector<Object*> roots_;
  std::vector<Component*> tickLists_[kTickLists];
  bool tickListDirty_[kTickLists] = {};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Object*> markedObjects_;
  std::vector<Component*> markedComponents_;
  struct DelayedDestroy {
    double due;
    uint64_t seq;  // asked-for order, which those due in one frame keep
    ObjectRef target;
    bool operator>(const DelayedDestroy& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  // A min-heap on (due, seq): a frame looks only at what is due.
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedDestroy> dueDestroys_;  // reused by runDelayedDestroys
  uint64_t delayedSeq_ = 0;
  struct SystemEntry {
    EngineSystem* system;
    int order;
  };
  std::vector<SystemEntry> systems_;
  Scheduler scheduler_;
  RoutineRunner routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unordered_set<std::string> reportedFailures_;
  int sceneId_ = 1;
  Engine* previous_ = nullptr;  // a scratch engine (the validator's) hands back on exit
  friend class Object;
};

// The duplicate check of a singleton that survives scene loads: the first
// instance claims `slot` and is kept on load; a later one (a scene loaded
// again holds another copy) destroys its own object and returns false.
template <class T>
bool claimSingleton(T& self, Ref<T>& slot) {
  T* existing = slot.get();
  if (existing && existing != &self) {
    self.engine().destroy(&self.object());
    return false;
  }
  slot = &self;
  self.engine().keepOnLoad(&self.object());
  return true;
}

template <class F>
void Engine::guard(Component& c, const char* what, F&& fn, std::string_view detail) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportFailure(c, what, detail, e.what());
  } catch (...) {
    reportFailure(c, what, detail, "unknown failure");
  }
}

template <class T>
T* Engine::findComponent(bool includeInactive) const {
  for (Object* r : roots_)
    if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Object* r : roots_) {
    auto part = r->getComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

}  // namespace fo
