/*
 * Keeps named calls for components in a heap sorted by due time and makes them when the clock
 * passes them. Each component has a short list of per-name states beside the heap; an entry runs
 * only while its stored epoch equals the one in that list. Cancelling therefore changes only the
 * state, and runDue drops the stale entry when it surfaces.
 */
#include "platform/engine/scheduler.h"

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace fo {

// An id is the name's index in names_. Names are only ever appended, so ids held by queued entries
// stay valid.
uint32_t Scheduler::nameId(std::string_view op) {
  auto it = nameIds_.find(op);
  if (it != nameIds_.end()) return it->second;
  const auto id = static_cast<uint32_t>(names_.size());
  names_.emplace_back(op);
  nameIds_.emplace(names_.back(), id);
  return id;
}

Scheduler::NameState* Scheduler::find(NameStates& list, uint32_t id) {
  for (auto& [name, st] : list)
    if (name == id) return &st;
  return nullptr;
}

// Scheduling a name again adds another call beside those waiting; cancel drops them all at once.
void Scheduler::schedule(Component& c, std::string_view op, double due, float interval) {
  const uint32_t id = nameId(op);
  NameStates& names = states_[key(c.handle())];
  NameState* found = find(names, id);
  NameState& st = found ? *found : names.emplace_back(id, NameState{}).second;
  ++st.pending;
  heap_.push({due, seq_++, c.handle(), id, st.epoch, interval});
}

const Scheduler::NameState* Scheduler::stateOf(const Component& c, std::string_view op) const {
  auto it = states_.find(key(c.handle()));
  if (it == states_.end()) return nullptr;
  auto n = nameIds_.find(op);
  if (n == nameIds_.end()) return nullptr;
  return find(const_cast<NameStates&>(it->second), n->second);
}

void Scheduler::cancel(const Component& c, std::string_view op) {
  if (auto* st = const_cast<NameState*>(stateOf(c, op))) {
    // Entries queued under epoch 0 no longer match epoch 1, while a call scheduled after this
    // carries 1 and runs.
    ++st->epoch;
    st->pending = 0;
  }
}

void Scheduler::cancelAll(const Component& c) {
  auto it = states_.find(key(c.handle()));
  if (it == states_.end()) return;
  for (auto& [id, st] : it->second) {
    ++st.epoch;
    st.pending = 0;
  }
}

bool Scheduler::isScheduled(const Component& c, std::string_view op) const {
  const NameState* st = stateOf(c, op);
  return st && st->pending > 0;
}

void Scheduler::forget(const Component& c) { states_.erase(key(c.handle())); }

void Scheduler::runDue(Engine& engine, double now) {
  // Take the due entries out first so calls scheduled from inside them,
  // even with a zero delay, wait for the next frame.
  std::vector<Entry>& due = due_;
  due.clear();
  while (!heap_.empty() && heap_.top().due <= now) {
    due.push_back(heap_.top());
    heap_.pop();
  }
  for (const Entry& e : due) {
    auto* c = static_cast<Component*>(componentSlots().resolve(e.target));
    if (!c) continue;  // the component is gone
    auto st = states_.find(key(e.target));
    if (st == states_.end()) continue;
    NameState* ns = find(st->second, e.nameId);
    if (!ns || ns->epoch != e.epoch) continue;  // cancelled
    if (e.interval > 0) {
      // Queued before the call, so an operation that cancels itself also stops this repeat.
      // Counting from e.due avoids drift: due 1.0, interval 0.5, run at 1.1, next due 1.5.
      heap_.push({e.due + e.interval, seq_++, e.target, e.nameId, e.epoch, e.interval});
    } else {
      --ns->pending;
    }
    engine.invokeOp(*c, names_[e.nameId], Value{}, "scheduled call");
  }
}

}  // namespace fo
