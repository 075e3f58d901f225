#pragma once
// Advert requests from the game flow. A missing ad manager, or any failure
// inside it, is caught and dropped: the caller goes on with its next step
// and behaves the same with or without adverts.
#include "game/ads/ads_manager.h"

namespace game {

void requestAd(void (_ads_manager::*op)());

}  // namespace game
