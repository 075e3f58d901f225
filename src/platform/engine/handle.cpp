/*
 * Hands out handles made of a slot index and a generation, from separate process-wide tables for
 * objects and components.
 */
#include "platform/engine/handle.h"

namespace fo {

Handle SlotTable::acquire(void* owner) {
  uint32_t index;
  if (!free_.empty()) {
    // A reused slot keeps the generation that release() raised, so its new handle differs from the
    // old.
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.owner = owner;
  ++live_;
  return {index, s.generation};
}

void SlotTable::release(Handle h) {
  if (!resolve(h)) return;
  Slot& s = slots_[h.index];
  s.owner = nullptr;
  ++s.generation;  // every handle to the old owner now misses
  free_.push_back(h.index);
  --live_;
}

SlotTable& objectSlots() {
  static SlotTable table;
  return table;
}

SlotTable& componentSlots() {
  static SlotTable table;
  return table;
}

}  // namespace fo
