/*
 * Keeps started coroutines in a list of records and drives each one from wait to wait. start() and
 * runDue() both go through resume(), which runs the coroutine to its next suspension and then
 * either kills its record or has schedule() turn the wait left in the promise into a due time.
 * Killed records stay in the list, marked dead, until compact() removes them at the end of
 * runDue(), so indexes hold during the pass. setClock() must come before runDue() in a frame,
 * since due times and the rule of one resume per frame rest on its values.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace fo {

RoutineRunner::~RoutineRunner() {
  for (Record& r : records_)
    if (r.h) r.h.destroy();
}

// A wait counts from the clock set for this frame: 1.75 game seconds begun at now_ 10 are due once
// now_ reaches 11.75.
void RoutineRunner::schedule(Record& rec) {
  const auto& p = rec.h.promise();
  rec.realtime = p.waitKind == WaitKind::RealSeconds;
  rec.waitFrame = frame_;
  switch (p.waitKind) {
    case WaitKind::NextFrame: rec.resumeAt = -1; break;  // any later frame
    case WaitKind::GameSeconds: rec.resumeAt = now_ + p.waitSeconds; break;
    case WaitKind::RealSeconds: rec.resumeAt = realNow_ + p.waitSeconds; break;
  }
}

void RoutineRunner::resume(Engine& engine, size_t i, Component& owner) {
  records_[i].running = true;
  const Routine::Handle h = records_[i].h;
  engine.guard(owner, "routine", [h] {
    h.resume();
    if (h.promise().failure) std::rethrow_exception(std::exchange(h.promise().failure, {}));
  }, records_[i].name);
  Record& rec = records_[i];
  rec.running = false;
  if (rec.stopAsked || h.done()) {
    kill(rec);
  } else {
    schedule(rec);
  }
}

void RoutineRunner::start(Engine& engine, Component& owner, std::string_view name, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return;
  records_.push_back({owner.handle(), std::string(name), h});
  ++owner.routineCount_;
  resume(engine, records_.size() - 1, owner);  // runs to its first wait now
}

void RoutineRunner::kill(Record& rec) {
  if (rec.dead) return;
  // Destroying a coroutine while it executes is undefined, so one that stops itself is only marked
  // here; resume() kills it once it has suspended.
  if (rec.running) {
    rec.stopAsked = true;
    return;
  }
  rec.h.destroy();
  rec.h = {};
  rec.dead = true;
  if (auto* c = static_cast<Component*>(componentSlots().resolve(rec.owner))) --c->routineCount_;
  dirty_ = true;
}

void RoutineRunner::stop(Component& owner, std::string_view name) {
  if (owner.routineCount_ == 0) return;
  for (Record& r : records_)
    if (!r.dead && r.owner == owner.handle() && r.name == name) kill(r);
}

void RoutineRunner::stopAll(Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (Record& r : records_)
    if (!r.dead && r.owner == owner.handle()) kill(r);
}

bool RoutineRunner::isRunning(const Component& owner, std::string_view name) const {
  if (owner.routineCount_ == 0) return false;
  for (const Record& r : records_)
    if (!r.dead && !r.stopAsked && r.owner == owner.handle() && r.name == name) return true;
  return false;
}

void RoutineRunner::setClock(uint64_t frame, double now, double realNow) {
  frame_ = frame;
  now_ = now;
  realNow_ = realNow;
}

void RoutineRunner::runDue(Engine& engine) {
  // Records added by a routine during this loop lie past n and have had their first run in
  // start().
  const size_t n = records_.size();
  for (size_t i = 0; i < n; ++i) {
    Record& rec = records_[i];
    if (rec.dead || rec.waitFrame >= frame_ || rec.resumeAt > (rec.realtime ? realNow_ : now_))
      continue;
    auto* owner = static_cast<Component*>(componentSlots().resolve(rec.owner));
    if (!owner) {
      kill(rec);
      continue;
    }
    resume(engine, i, *owner);
  }
  compact();
}

void RoutineRunner::compact() {
  if (!dirty_) return;
  std::erase_if(records_, [](const Record& r) { return r.dead; });
  dirty_ = false;
}

size_t RoutineRunner::count() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.dead; }));
}

}  // namespace fo
