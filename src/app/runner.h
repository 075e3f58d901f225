#pragma once
// Sets up the engine and its systems for the given options and runs frames.
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/engine/scene.h"

namespace fo::app {

// Every shipped scene and template validates, and every level's scene holds
// the spawn slots, enemy templates and waypoints the level needs. The
// components must be registered first.
std::vector<LoadError> checkContent(const std::string& contentDir);

// Returns the process exit code: 0, 1 on load or content errors, 2 on usage.
int run(const Options& options);

}  // namespace fo::app
