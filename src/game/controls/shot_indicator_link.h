#pragma once
// Ties the soldiers' shot announcements to the package's damage indicator:
// a soldier that fires asks the level's ShotIndicator to point at it, and
// this forwards to the DamageIndicator on the same HUD object.
#include "game/enemies/shot_indicator.h"
#include "platform/engine/type_info.h"

namespace fo {
class DamageIndicator;
}

namespace game {

class ShotIndicatorLink : public ShotIndicator {
 public:
  static void describe(fo::TypeBuilder<ShotIndicatorLink>& t) { t.name("ShotIndicatorLink"); }
  void showIndicator(fo::Object& sender) override;
};

}  // namespace game
