#pragma once
// The fields of a UI component that the kept layout and draw list mirror:
// set through setters, each change stamped (Object's clock) on the
// component and up its object's parents, so the UI lays out and redraws
// only what changed.
#include <cstdint>
#include <utility>

#include "platform/engine/object.h"

namespace fo::ui {

class Stamped {
 public:
  // When a setter last changed a field.
  uint64_t changeStamp() const { return changeStamp_; }

 protected:
  template <class T, class V>
  void set(const Component& self, T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    stamp(self);
  }
  // A change the component made to what it draws by other means.
  void stamp(const Component& self) { changeStamp_ = self.object().markChanged(); }

 private:
  uint64_t changeStamp_ = 0;
};

}  // namespace fo::ui
