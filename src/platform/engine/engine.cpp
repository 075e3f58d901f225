/*
 * Advances the world one frame at a time and carries components from creation through their first
 * frame and ticks to destruction. A component that becomes live waits in pendingStart_ for its
 * onStart and then joins the tick lists; one that stops being live leaves null slots there, closed
 * up late in the frame. destroy() only marks its target, and destroyMarked() frees it after the
 * late ticks, so callbacks earlier in the frame don't lose objects under them. Component callbacks
 * run through guard(), so one that throws ends only its own call.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace fo {
namespace {
// Engines nest like a stack: each remembers the one it replaced in previous_, and this points at
// the top.
Engine* g_current = nullptr;
}

// Members are built in their declared order, so SceneManager gets a reference to an engine still
// under construction, while current() still answers with the previous engine.
Engine::Engine() : scenes_(std::make_unique<SceneManager>(*this)), previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Objects go first, while the scheduler and routines they refer to exist.
  for (auto& o : objects_) o->destroyed_ = true;
  // The tick lists hold plain pointers into the components that the next step frees.
  for (auto& list : tickLists_) list.clear();
  objects_.clear();  // the routine runner, destroyed after, frees their routines
  if (g_current == this) g_current = previous_;
}

Engine* Engine::current() { return g_current; }

// ---------------------------------------------------------------- the frame

void Engine::frame(float realDelta) {
  // Clocks. A hitch counts as maxRealDelta so the world never jumps far.
  time_.realDelta = std::clamp(realDelta, 0.0f, time_.maxRealDelta);
  // A time scale of 0 gives a gameDelta of 0, so game time stands still while real time runs on. A
  // real delta of 0.02 at scale 0.5 adds 0.01 to game time.
  time_.gameDelta = time_.realDelta * time_.timeScale;
  time_.realTime += time_.realDelta;
  time_.gameTime += time_.gameDelta;
  // Moves a fifth of the way to the newest delta: from 0.010, a frame of 0.020 gives 0.012. Paused
  // frames are left out, or the average would sink towards zero.
  if (time_.gameDelta > 0) time_.smoothDelta += (time_.gameDelta - time_.smoothDelta) * 0.2f;
  ++time_.frameCount;
  routines_.setClock(time_.frameCount, time_.gameTime, time_.realTime);

  // Input: devices and scripted input update the named buttons and axes.
  forEachSystem([](EngineSystem& s) { s.onInput(); });
  // Fixed steps: physics ticks, then the physics world, as game time allows.
  runFixedSteps();
  // First frames of components that became live since the last frame.
  runPendingStarts();
  // Frame ticks.
  runTickList(Tick);
  // Scheduled calls that are due.
  scheduler_.runDue(*this, time_.gameTime);
  // Routines whose wait is over.
  routines_.runDue(*this);
  // Platform per-frame work (animation, navigation agents, audio).
  forEachSystem([this](EngineSystem& s) { s.onFrame(time_.gameDelta); });
  // Late ticks (cameras follow what moved).
  runTickList(LateTick);
  // Destruction of everything marked this frame or due by delay.
  runDelayedDestroys();
  destroyMarked();
  // Has to follow destroyMarked(), which empties more slots as it stops components.
  compactTickLists();
  // A scene load asked for during the frame happens now.
  scenes_->applyPendingLoad();
  // Render.
  forEachSystem([](EngineSystem& s) { s.onRender(); });
}

// Brings fixedTime up to gameTime in whole steps. With a step of 0.02 and 0.05 of game time
// available, two steps run and the remaining 0.01 counts towards a later frame.
void Engine::runFixedSteps() {
  const double step = time_.fixedStep;
  double available = time_.gameTime - time_.fixedTime;
  // The small addend keeps a quotient that rounding left just under a whole number, such as
  // 2.9999999999, from losing a step.
  int steps = static_cast<int>(std::floor(available / step + 1e-9));
  if (steps > time_.maxStepsPerFrame) {
    // Too far behind: drop the excess rather than spiral.
    time_.fixedTime = time_.gameTime - step * time_.maxStepsPerFrame;
    // With a limit of 5 and a step of 0.02, a backlog of 9 steps puts fixedTime 0.1 behind
    // gameTime, so the five steps below end level with it.
    steps = time_.maxStepsPerFrame;
  }
  for (int i = 0; i < steps; ++i) {
    time_.inFixedStep = true;
    // Advanced before the callbacks, so they see the time at the end of the step they are
    // computing.
    time_.fixedTime += step;
    runPendingStarts();  // a first frame comes before the first physics tick
    runTickList(PhysicsTick);
    forEachSystem([step](EngineSystem& s) { s.onFixedStep(static_cast<float>(step)); });
    time_.inFixedStep = false;
  }
}

void Engine::runPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Component>> batch;
  // Components that become live during an onStart below queue up in the emptied vector and wait
  // for the next call, which may be the next fixed step of this same frame.
  batch.swap(pendingStart_);
  for (const Ref<Component>& ref : batch) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared before the live check, so a component turned off ahead of its first frame can queue
    // again when it is turned back on.
    c->startQueued_ = false;
    if (!c->live_ || c->started_) continue;
    // Set before onStart runs: a component that turns itself off and on in there goes straight to
    // the tick lists instead of queueing for a second start.
    c->started_ = true;
    if (c->overrides(Callback::Start)) guard(*c, callbackName(Callback::Start), [c] { c->onStart(); });
    if (c->live_) addToTickLists(*c);
  }
}

void Engine::runTickList(TickList which) {
  static constexpr Callback kCallbacks[kTickLists] = {Callback::Tick, Callback::PhysicsTick,
                                                      Callback::LateTick};
  const char* what = callbackName(kCallbacks[which]);
  auto& list = tickLists_[which];
  const size_t n = list.size();  // components added during the loop wait for the next pass
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A slot emptied by componentStoppedLive(), perhaps by an earlier callback of this very pass.
    if (!c) continue;
    switch (which) {
      case Tick: guard(*c, what, [c] { c->onTick(); }); break;
      case PhysicsTick: guard(*c, what, [c] { c->onPhysicsTick(); }); break;
      case LateTick: guard(*c, what, [c] { c->onLateTick(); }); break;
      default: break;
    }
  }
}

// Appends, so components tick in the order they joined, and one that was turned off and on again
// moves to the end. A listIndex_ of 0 or more means it is already in that list, which makes a
// repeated call harmless.
void Engine::addToTickLists(Component& c) {
  static constexpr Callback kCallbacks[kTickLists] = {Callback::Tick, Callback::PhysicsTick,
                                                      Callback::LateTick};
  for (int k = 0; k < kTickLists; ++k) {
    if (!c.overrides(kCallbacks[k]) || c.listIndex_[k] >= 0) continue;
    c.listIndex_[k] = static_cast<int>(tickLists_[k].size());
    tickLists_[k].push_back(&c);
  }
}

// Closes the gaps without changing the tick order: A, null, B becomes A, B, and B's listIndex_
// drops from 2 to 1. Must not run during runTickList(), whose loop index would then skip
// components.
void Engine::compactTickLists() {
  for (int k = 0; k < kTickLists; ++k) {
    if (!tickListDirty_[k]) continue;
    auto& list = tickLists_[k];
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[k] = static_cast<int>(i);
    tickListDirty_[k] = false;
  }
}

template <class Fn>
void Engine::forEachSystem(Fn&& fn) {
  for (size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].system);
}

// ---------------------------------------------------------------- liveness

void Engine::componentBecameLive(Component& c) {
  // While a file loads, the loader runs these once every field is set.
  if (scenes_->holdingCallbacks() || c.destroyed_ || c.live_ || !c.object_->activeInHierarchy())
    return;
  if (!c.created_) {  // a disabled component is created too when its object first wakes
    // Set before the call, so that onCreate runs once even if it toggles its own component or
    // object.
    c.created_ = true;
    if (c.overrides(Callback::Create)) guard(c, callbackName(Callback::Create), [&c] { c.onCreate(); });
  }
  // Checked afresh because onCreate may have disabled, destroyed or deactivated things. A
  // component that started out disabled also stops here, created but not live.
  if (!c.enabled_ || c.destroyed_ || !c.object_->activeInHierarchy()) return;
  // Goes up before onEnable, so a component that disables itself in there passes through
  // componentStoppedLive() properly.
  c.live_ = true;
  if (c.overrides(Callback::Enable)) guard(c, callbackName(Callback::Enable), [&c] { c.onEnable(); });
  if (!c.live_) return;  // onEnable turned it off again
  if (c.started_) {
    addToTickLists(c);
  } else if (!c.startQueued_) {
    // Guards against a second queue entry when the component is toggled several times before its
    // first frame.
    c.startQueued_ = true;
    pendingStart_.emplace_back(&c);
  }
}

void Engine::componentStoppedLive(Component& c) {
  if (!c.live_) return;
  // Cleared before onDisable, so a nested call for the same component returns at once.
  c.live_ = false;
  for (int k = 0; k < kTickLists; ++k) {
    if (c.listIndex_[k] < 0) continue;
    // Emptied rather than erased: runTickList() may be walking this list, and erasing would shift
    // the positions that other components keep in listIndex_.
    tickLists_[k][c.listIndex_[k]] = nullptr;
    c.listIndex_[k] = -1;
    tickListDirty_[k] = true;
  }
  if (c.overrides(Callback::Disable)) guard(c, callbackName(Callback::Disable), [&c] { c.onDisable(); });
  // A deactivated object's routines end; a merely disabled component keeps them.
  if (!c.object_->activeInHierarchy()) routines_.stopAll(c);
}

// Wakes a tree from the top down, an object's own components before its children. The loops use
// indices because callbacks may add components or children while they run.
void Engine::runCreateAndEnable(Object& root) {
  if (root.destroyed_) return;
  if (root.activeInHierarchy_) {
    for (size_t i = 0; i < root.components_.size(); ++i) componentBecameLive(*root.components_[i]);
  }
  for (size_t i = 0; i < root.children_.size(); ++i) runCreateAndEnable(*root.children_[i]);
}

// ---------------------------------------------------------------- objects

Object& Engine::createObject(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *o;
  adoptObject(std::move(o), parent);
  return ref;
}

// Takes ownership and links the object in, but runs no callbacks. A parent has to be adopted
// before its children, since a child's activeInHierarchy_ is worked out from the parent's.
void Engine::adoptObject(std::unique_ptr<Object> o, Object* parent) {
  Object& ref = *o;
  ref.sceneId_ = sceneId_;
  // Remembers the place in the flat list, so destroyNow() can remove the object without a search.
  ref.index_ = objects_.size();
  ref.parent_ = parent;
  if (parent) parent->children_.push_back(&ref);
  else roots_.push_back(&ref);
  ref.markShapeChanged();
  ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
  objects_.push_back(std::move(o));
}

void Engine::destroy(Object* o, float delay) {
  if (!o || o->destroyed_) return;
  if (delay > 0) {
    // Due in game time, so a pause or slow motion puts it off. The reference lets the object go
    // earlier by another route; the entry then resolves to null and destroy() ignores it.
    delayedDestroys_.push_back({time_.gameTime + delay, delayedSeq_++, ObjectRef(o)});
    std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(), std::greater<>());
    return;
  }
  // Hides the object from the find functions at once, while its components keep ticking until
  // destroyMarked(). Its children are flagged only when destroyNow() reaches them.
  o->destroyed_ = true;
  markedObjects_.push_back(o);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  c->destroyed_ = true;
  if (c->object_) c->object_->markShapeChanged();
  markedComponents_.push_back(c);
}

void Engine::keepOnLoad(Object* o) {
  if (!o) return;
  while (o->parent_) o = o->parent_;  // only whole trees survive a load
  o->keepOnLoad_ = true;
}

void Engine::runDelayedDestroys() {
  dueDestroys_.clear();
  // The front of the heap is the earliest entry, so the loop ends at the first one not yet due.
  while (!delayedDestroys_.empty() && delayedDestroys_.front().due <= time_.gameTime) {
    std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), std::greater<>());
    // pop_heap has just moved the earliest entry to the back. Entries come out by due time, so one
    // due at 1.0 with seq 7 precedes one due at 1.2 with seq 3 until the sort swaps them.
    dueDestroys_.push_back(std::move(delayedDestroys_.back()));
    delayedDestroys_.pop_back();
  }
  // Those due together go in the order they were asked for.
  std::sort(dueDestroys_.begin(), dueDestroys_.end(),
            [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.seq < b.seq; });
  for (const DelayedDestroy& d : dueDestroys_) destroy(d.target.get());
}

void Engine::destroyMarked() {
  // onDestroy may destroy more; keep going until nothing is marked.
  while (!markedObjects_.empty() || !markedComponents_.empty()) {
    std::vector<Component*> comps;
    // Taken out first, so that callbacks can mark more components without disturbing the loop;
    // those are handled in the next round.
    comps.swap(markedComponents_);
    for (Component* c : comps) {
      Object& o = *c->object_;
      if (std::find_if(o.components_.begin(), o.components_.end(),
                       [c](const auto& p) { return p.get() == c; }) == o.components_.end())
        continue;
      if (o.destroyed_) continue;  // goes with its object
      componentStoppedLive(*c);
      if (c->created_ && c->overrides(Callback::Destroy))
        guard(*c, callbackName(Callback::Destroy), [c] { c->onDestroy(); });
      routines_.stopAll(*c);
      scheduler_.forget(*c);
      // Frees the component, so its routines and scheduled calls had to be dropped before this.
      std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<Object*> objs;
    objs.swap(markedObjects_);
    for (Object* o : objs)
      if (objectSlots().resolve(o->handle_) == o) destroyNow(*o);
  }
}

// Removes o and its whole subtree at once. The child loop ends because each recursive call erases
// its object from the parent's children_. Callers must not touch o afterwards.
void Engine::destroyNow(Object& o) {
  o.destroyed_ = true;
  // Children first, so a parent's onDestroy still finds nothing half gone below.
  while (!o.children_.empty()) destroyNow(*o.children_.back());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    componentStoppedLive(c);
    // onDestroy comes after onDisable, and only for components whose onCreate has run.
    if (c.created_ && c.overrides(Callback::Destroy))
      guard(c, callbackName(Callback::Destroy), [&c] { c.onDestroy(); });
    routines_.stopAll(c);
    scheduler_.forget(c);
  }
  o.markShapeChanged();
  if (o.parent_) std::erase(o.parent_->children_, &o);
  else std::erase(roots_, &o);
  // Swap-remove from the flat list.
  const size_t idx = o.index_;
  // The last object fills the gap: removing index 2 of 5 moves the object at index 4 to 2 and
  // updates its index_. The flat list therefore does not keep creation order.
  if (idx != objects_.size() - 1) {
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->index_ = idx;
  }
  objects_.pop_back();  // deletes o
}

// Sets flags only; no callback runs and nothing is freed.
void Engine::markDestroyed(Object& o) {
  o.destroyed_ = true;
  for (Object* c : o.children_) markDestroyed(*c);
}

void Engine::beginScene() {
  ++sceneId_;
  time_.levelLoadTime = time_.gameTime;
}

void Engine::sceneLoaded() {
  forEachSystem([](EngineSystem& s) { s.onSceneLoaded(); });
}

void Engine::destroySceneObjects() {
  forEachSystem([](EngineSystem& s) { s.onSceneUnloading(); });
  // Collected first because destroyNow() erases from roots_, which would upset a loop over it.
  std::vector<Object*> doomed;
  for (Object* r : roots_)
    if (!r->keepOnLoad_) doomed.push_back(r);
  // All of the scene is on its way out before any of it goes, so nothing
  // hears of the removal of what went before it.
  for (Object* r : doomed) markDestroyed(*r);
  for (Object* r : doomed) destroyNow(*r);
  // Entries whose object has just gone are dropped, while those for kept objects stay pending.
  // Erasing from the middle breaks the heap order, hence the rebuild.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
  std::make_heap(delayedDestroys_.begin(), delayedDestroys_.end(), std::greater<>());
  compactTickLists();
}

// ---------------------------------------------------------------- finding

Object* Engine::instantiate(const TemplateRef& t, Vec3 position, Quat rotation, Object* parent) {
  if (!t.ptr) {
    log::error("instantiate: the template reference is empty");
    return nullptr;
  }
  return instantiate(*t.ptr, position, rotation, parent);
}

Object* Engine::instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
  return scenes_->instantiate(t, position, rotation, parent);
}

Object* Engine::findByName(std::string_view nameOrPath, bool includeInactive) const {
  // For "Camp/Tent/Lamp" the head is "Camp" and "Tent/Lamp" is looked up below it. If the first
  // root named Camp has no such object, the next one is tried.
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // A path: the first root of that name that has the rest below it.
    const std::string_view head = nameOrPath.substr(0, slash);
    for (Object* r : roots_) {
      if (r->name_ != head || r->destroyed_) continue;
      Object* o = r->find(nameOrPath.substr(slash + 1));
      if (o && (includeInactive || o->activeInHierarchy_)) return o;
    }
    return nullptr;
  }
  // With several matches, the one earliest in the flat list wins, which after removals need not be
  // the oldest.
  for (const auto& o : objects_)
    if (o->name_ == nameOrPath && !o->destroyed_ && (includeInactive || o->activeInHierarchy_))
      return o.get();
  return nullptr;
}

Object* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyed_) return o.get();
  return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyed_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- systems

void Engine::addSystem(EngineSystem* s, int order) {
  // Only the pointer is stored, so the system must outlive its entry here. Systems of equal order
  // keep the order in which they were added.
  systems_.push_back({s, order});
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
}

void Engine::removeSystem(EngineSystem* s) {
  std::erase_if(systems_, [s](const SystemEntry& e) { return e.system == s; });
}

// Objects and components added by a callback land at the end of their lists and are reached in the
// same pass. destroy() only marks, so it shifts nothing under the indices.
void Engine::notifyFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
      Component& c = *objects_[i]->components_[j];
      if (c.isActiveAndEnabled() && c.overrides(Callback::Focus))
        guard(c, callbackName(Callback::Focus), [&c, focused] { c.onFocus(focused); });
    }
}

void Engine::notifyPause(bool paused) {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
      Component& c = *objects_[i]->components_[j];
      if (c.isActiveAndEnabled() && c.overrides(Callback::Pause))
        guard(c, callbackName(Callback::Pause), [&c, paused] { c.onPause(paused); });
    }
}

// ---------------------------------------------------------------- operations

bool Engine::invokeOp(Component& c, std::string_view op, const Value& arg, const char* why) {
  const OpInfo* info = c.type().findOp(op);
  if (!info) {
    // The generation in the key keeps a new component in a reused slot from being silenced by its
    // predecessor's warning.
    log::writeOnce(log::concat("noop:", c.handle().index, ":", c.handle().generation, ":", op),
                   log::Level::Warning,
                   log::concat(c.object().path(), ": ", c.type().name, " has no operation \"", op,
                               "\" (", why, ")"));
    return false;
  }
  Value converted;
  if (!convertValue(arg, info->arg, converted)) {
    log::writeOnce(log::concat("oparg:", c.handle().index, ":", op), log::Level::Warning,
                   log::concat(c.object().path(), ": ", c.type().name, ".", op, " takes ",
                               kindName(info->arg), ", given ", kindName(kindOf(arg))));
    return false;
  }
  // The operation's name goes along as detail, so failures of different operations are reported
  // separately. The result is true even if the operation throws, as guard() absorbs that.
  guard(c, why, [&] { info->invoke(c, converted); }, op);
  return true;
}

void Engine::reportFailure(Component& c, const char* what, std::string_view detail,
                           const char* message) {
  // One entry per component, callback and detail: a tick that throws every frame is logged the
  // first time only.
  std::string key = log::concat(c.handle().index, ":", c.handle().generation, ":", what, ":", detail);
  if (!reportedFailures_.insert(key).second) return;
  std::string where = c.object_ ? c.object_->path() : "?";
  log::error(where, " ", c.type_ ? c.type_->name : "?", " ", what,
             detail.empty() ? "" : " ", detail, " failed: ", message);
}

}  // namespace fo
