/*
 * Turns one captured pointer into a stick offset, two input axes and a knob position. Press, move,
 * release and disable all end in setValue(), which keeps the three in step.
 */
#include "platform/ui/joystick.h"

#include "platform/input/input.h"
#include "platform/ui/ui_rect.h"

namespace fo {

bool Joystick::pointerDown(const ui::Pointer& p) {
  if (held()) return false;  // one thumb steers; a second one is ignored
  // Set before pointerMove(), which ignores any other id.
  pointer_ = p.id;
  pointerMove(p);
  return true;
}

void Joystick::pointerMove(const ui::Pointer& p) {
  if (p.id != pointer_) return;
  Vec2 offset = p.position - p.rect.center();
  offset.y = -offset.y;  // screen y runs down; the stick's y is forward
  // With radius 60 and scale 2 the reach is 120 window pixels, so 60 to the right gives 0.5.
  const float reach = radius * p.scale;
  Vec2 v = reach > 0 ? offset / reach : Vec2{0, 0};
  if (glm::length(v) > 1) v = glm::normalize(v);
  setValue(v);
}

void Joystick::pointerUp(const ui::Pointer& p, bool) {
  if (p.id != pointer_) return;
  pointer_ = kNone;
  setValue({0, 0});
}

void Joystick::onDisable() {
  if (!held()) return;
  pointer_ = kNone;
  setValue({0, 0});
}

void Joystick::setValue(Vec2 v) {
  value_ = v;
  input::setAxis(axisX, v.x);
  input::setAxis(axisY, v.y);
  if (Object* k = knob.get())
    if (UiRect* r = k->getComponent<UiRect>()) r->setAnchoredPosition(v * radius);
}

}  // namespace fo
