#pragma once
// The on-screen move stick. While a pointer holds it, the knob follows the
// pointer within `radius` of the stick's centre and the two named input
// axes read the offset (-1..1 each, length at most 1, y up); on release the
// knob recentres and the axes read 0.
#include <string>

#include "platform/ui/pointer_target.h"

namespace fo {

class Joystick final : public ui::PointerTarget {
 public:
  float radius = 60;  // reference pixels, > 0
  ObjectRef knob;     // optional: its UiRect is moved to show the offset
  std::string axisX = "Joystick Move X";
  std::string axisY = "Joystick Move Y";

  Vec2 value() const { return value_; }
  bool held() const { return pointer_ != kNone; }

  bool pointerDown(const ui::Pointer& p) override;
  void pointerMove(const ui::Pointer& p) override;
  void pointerUp(const ui::Pointer& p, bool inside) override;
  void onDisable() override;

  static void describe(TypeBuilder<Joystick>& t);

 private:
  static constexpr int64_t kNone = INT64_MIN;
  void setValue(Vec2 v);
  int64_t pointer_ = kNone;
  Vec2 value_{0, 0};
};

}  // namespace fo
