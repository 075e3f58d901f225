#include "game/flow/ad_request.h"

namespace game {

void requestAd(void (_ads_manager::*op)()) {
  try {
    (_ads_manager::Instance().*op)();
  } catch (...) {
    // Adverts are optional: nothing the game does depends on them.
  }
}

}  // namespace game
