#pragma once
// Scheduled calls: one time-sorted queue of (due time, component, operation).
// Cancelling bumps the component's epoch for that name, so stale entries are
// skipped when they come due instead of being searched out of the heap; a
// destroyed component's handle no longer resolves, so its calls die with it.
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/handle.h"

namespace fo {

class Component;
class Engine;

class Scheduler {
 public:
  void schedule(Component& c, std::string_view op, double due, float interval);
  void cancel(const Component& c, std::string_view op);
  void cancelAll(const Component& c);
  bool isScheduled(const Component& c, std::string_view op) const;
  // Runs every call due at or before `now`. Calls scheduled while running
  // wait for the next frame, even with a zero delay.
  void runDue(Engine& engine, double now);
  void forget(const Component& c);  // the component is being destroyed
  size_t pendingCount() const { return heap_.size(); }

 private:
  struct Entry {
    double due;
    uint64_t seq;  // keeps calls due at the same time in scheduling order
    Handle target;
    uint32_t nameId;
    uint32_t epoch;
    float interval;  // > 0 repeats
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct NameState {
    uint32_t epoch = 0;
    int pending = 0;
  };
  uint32_t nameId(std::string_view op);  // adds the name when new
  // The state of `op` on `c`, or nullptr when it was never scheduled.
  const NameState* stateOf(const Component& c, std::string_view op) const;
  static uint64_t key(Handle h) { return (static_cast<uint64_t>(h.generation) << 32) | h.index; }

  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
  std::vector<Entry> due_;  // the calls runDue is making, kept for its storage
  // Looked up by string_view, so scheduling by name makes no string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> nameIds_;
  std::vector<std::string> names_;
  // A component schedules a few names, each again and again (a shot a
  // frame): its names sit in a short list that a linear search beats hashing.
  using NameStates = std::vector<std::pair<uint32_t, NameState>>;
  static NameState* find(NameStates& list, uint32_t id);
  // component handle -> its names' epochs and pending counts
  std::unordered_map<uint64_t, NameStates> states_;
  uint64_t seq_ = 0;
};

}  // namespace fo
