/*
 * Adds the ad manager's type to the engine's component registry.
 */
#include "game/ads/register.h"

#include "game/ads/ads_manager.h"

namespace game {

void registerAdsComponents() { fo::ComponentRegistry::add<_ads_manager>(); }

}  // namespace game
