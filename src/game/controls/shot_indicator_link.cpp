/*
 * Passes the sender on to the DamageIndicator on this object; without one, nothing happens.
 */
#include "game/controls/shot_indicator_link.h"

#include "platform/fps/damage_indicator.h"

namespace game {

void ShotIndicatorLink::showIndicator(fo::Object& sender) {
  if (auto* hud = object().getComponent<fo::DamageIndicator>()) hud->ShowIndicator(&sender);
}

}  // namespace game
