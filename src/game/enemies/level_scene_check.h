#pragma once
// What the roster and its soldiers need of each level scene, checked from
// the scene files before anyone plays: for every level 1 .. 42, the scene it
// plays in holds spawn slots and soldier and zombie templates for its start
// count and its largest reinforcement batch, and an object of each name the
// soldier templates patrol between. One error per fault, naming the file,
// the field and the level.
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace game {

std::vector<fo::LoadError> checkLevelScenes(const std::string& contentDir);

}  // namespace game
