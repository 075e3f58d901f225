#pragma once
// Advert requests from the game flow. A missing ad manager, or any failure
// inside it, is caught and dropped: the caller goes on with its next step
// and behaves the same with or without adverts.
#include "game/ads/ads_manager.h"

namespace fo {
class Engine;
}

namespace game {

void requestAd(void (_ads_manager::*op)());

// Sets the game time scale through the ad manager when there is one, so
// that nothing of a level moves while an advert holds the focus.
void setGameTimeScale(fo::Engine& engine, float scale);

}  // namespace game
