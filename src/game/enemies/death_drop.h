#pragma once
// The pickup a dead soldier or zombie leaves, chosen by the number it drew
// when created.
#include <array>

#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace game {

// Templates by drop number: 0 gold, 1 cash, 2 gun, 3 health, 4 ammunition.
using DropTemplates = std::array<const fo::TemplateRef*, 5>;

// Places drop `number` at `at` + (1, 1, 1), unrotated. An empty template
// places nothing.
void leaveDrop(fo::Engine& engine, int number, const DropTemplates& drops, fo::Vec3 at);

}  // namespace game
