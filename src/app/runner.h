#pragma once
// Sets up the engine and its systems for the given options and runs frames.
#include "app/options.h"

namespace fo::app {

// Returns the process exit code: 0, 1 on load or content errors, 2 on usage.
int run(const Options& options);

}  // namespace fo::app
