/*
 * Places the pickup for a drop number, and nothing for a number outside 0 to 4.
 */
#include "game/enemies/death_drop.h"

#include "platform/engine/engine.h"

namespace game {

void leaveDrop(fo::Engine& engine, int number, const DropTemplates& drops, fo::Vec3 at) {
  if (number < 0 || number >= static_cast<int>(drops.size())) return;
  // Each slot must point at a reference, even if that reference is empty.
  const fo::TemplateRef& t = *drops[static_cast<size_t>(number)];
  if (t) engine.instantiate(t, at + fo::Vec3(1, 1, 1), fo::math::identity());
}

}  // namespace game
