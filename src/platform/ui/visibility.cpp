/*
 * Shows or hides one object through three named operations, each of which resolves the object anew
 * when called and does nothing if that yields null.
 */
#include "platform/ui/visibility.h"

#include "platform/engine/object.h"

namespace fo {

void Visibility::describe(TypeBuilder<Visibility>& t) {
  t.name("Visibility")
      .field("target", &Visibility::target)
      .op("Show", &Visibility::Show)
      .op("Hide", &Visibility::Hide)
      .op("Toggle", &Visibility::Toggle);
}

Object* Visibility::resolved() const {
  if (Object* o = target.get()) return o;
  return object().child(0);
}

void Visibility::setShown(bool on) {
  if (Object* o = resolved()) o->setActive(on);
}

void Visibility::Toggle() {
  if (Object* o = resolved()) o->setActive(!o->activeSelf());
}

}  // namespace fo
