#include "game/flow/ad_request.h"

#include "platform/engine/engine.h"

namespace game {

void requestAd(void (_ads_manager::*op)()) {
  try {
    (_ads_manager::Instance().*op)();
  } catch (...) {
    // Adverts are optional: nothing the game does depends on them.
  }
}

void setGameTimeScale(fo::Engine& engine, float scale) {
  if (_ads_manager* ads = _ads_manager::_instance.get()) ads->setTimeScale(scale);
  else engine.setTimeScale(scale);
}

}  // namespace game
