#include "game/flow/hunt_keys.h"

#include "game/flow/progress.h"

namespace game {

bool mainmenu::initialiseProgressKeys() { return progress::writeZeroIfAbsent(kLevelOneTut); }

}  // namespace game
