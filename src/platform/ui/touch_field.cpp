#include "platform/ui/touch_field.h"

#include "platform/engine/engine.h"

namespace fo {

Vec2 TouchField::delta() const {
  return deltaFrame_ == engine().time().frameCount ? delta_ : Vec2{0, 0};
}

bool TouchField::pointerDown(const ui::Pointer& p) {
  if (pressed()) return false;  // the first finger looks; others are ignored
  pointer_ = p.id;
  last_ = p.position;
  return true;
}

void TouchField::pointerMove(const ui::Pointer& p) {
  if (p.id != pointer_) return;
  const uint64_t frame = engine().time().frameCount;
  if (deltaFrame_ != frame) {
    deltaFrame_ = frame;
    delta_ = {0, 0};
  }
  // Screen y runs down; looking up wants a positive y.
  delta_ += Vec2{p.position.x - last_.x, last_.y - p.position.y};
  last_ = p.position;
}

void TouchField::pointerUp(const ui::Pointer& p, bool) {
  if (p.id == pointer_) pointer_ = kNone;
}

void TouchField::onDisable() { pointer_ = kNone; }

}  // namespace fo
