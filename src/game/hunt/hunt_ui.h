#pragma once
// Panels of the hunt screens may be left out of a scene; showing or hiding
// an absent one does nothing.
#include "platform/engine/object.h"

namespace game::hunt {

inline void setShown(const fo::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace game::hunt
