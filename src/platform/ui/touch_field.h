#pragma once
// A screen area for looking around: while a pointer that went down on it
// stays down, delta() is how far it moved since the last frame.
#include "platform/ui/pointer_target.h"

namespace fo {

class TouchField final : public ui::PointerTarget {
 public:
  // Window pixels moved this frame, x right, y up; 0 when no pointer holds
  // the field or it did not move.
  Vec2 delta() const;
  bool pressed() const { return pointer_ != kNone; }

  bool pointerDown(const ui::Pointer& p) override;
  void pointerMove(const ui::Pointer& p) override;
  void pointerUp(const ui::Pointer& p, bool inside) override;
  void onDisable() override;

  static void describe(TypeBuilder<TouchField>& t) { t.name("TouchField"); }

 private:
  static constexpr int64_t kNone = INT64_MIN;
  int64_t pointer_ = kNone;
  Vec2 last_{0, 0};
  Vec2 delta_{0, 0};
  uint64_t deltaFrame_ = 0;  // the frame delta_ was gathered in
};

}  // namespace fo
