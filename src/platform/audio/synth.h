#pragma once
// Renders a parsed recipe into a clip. The same recipe always gives the same
// samples: noise comes from the recipe's own seed, not the game's generator.
#include "platform/audio/clip.h"
#include "platform/audio/recipe.h"

namespace fo::synth {

Clip render(const Recipe& recipe, std::string name);

}  // namespace fo::synth
