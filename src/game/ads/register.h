#pragma once
namespace game {
// Registers `_ads_manager` by name for scene files.
void registerAdsComponents();
}  // namespace game
