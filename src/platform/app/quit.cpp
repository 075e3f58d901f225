/*
 * Holds one process-wide flag, which stays set until it is cleared.
 */
#include "platform/app/quit.h"

namespace fo::services {
namespace {
bool requested = false;
}

void requestQuit() { requested = true; }
bool quitRequested() { return requested; }
void clearQuitRequest() { requested = false; }

}  // namespace fo::services
