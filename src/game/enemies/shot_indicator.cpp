/*
 * Keeps the list of enabled indicators; enabling adds one, disabling or destroying removes it.
 */
#include "game/enemies/shot_indicator.h"

#include <algorithm>

namespace game {

std::vector<ShotIndicator*> ShotIndicator::live_;

// Leaves no dangling pointer on the list, even without an onDisable first.
ShotIndicator::~ShotIndicator() { std::erase(live_, this); }

ShotIndicator* ShotIndicator::in(const fo::Engine& engine) {
  for (ShotIndicator* s : live_)
    if (&s->engine() == &engine) return s;
  return nullptr;
}

void ShotIndicator::onEnable() {
  // Enabling twice must not list it twice.
  if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void ShotIndicator::onDisable() { std::erase(live_, this); }

}  // namespace game
