#pragma once
// Generation-checked handles. An object or component owns a slot; a handle
// remembers the slot and its generation, so once the owner is gone (and even
// if the slot is reused) the handle reads as empty instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fo {

struct Handle {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class SlotTable {
 public:
  Handle acquire(void* owner);
  void release(Handle h);
  // The owner of a live handle, or nullptr once it was released.
  void* resolve(Handle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.owner : nullptr;
  }
  size_t liveCount() const { return live_; }

 private:
  struct Slot {
    void* owner = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

SlotTable& objectSlots();
SlotTable& componentSlots();

}  // namespace fo
