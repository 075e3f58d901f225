#pragma once
// What a soldier's shot asks of the damage indicator HUD: point toward the
// soldier that fired. The HUD component derives from this; a level without
// one shows no indicator. Enabled indicators keep themselves on a list, so a
// soldier that fires finds its level's without searching the scene (a
// search per soldier made a thousand soldiers' load quadratic).
#include <vector>

#include "platform/engine/component.h"

namespace game {

class ShotIndicator : public fo::Component {
 public:
  ~ShotIndicator() override;
  virtual void showIndicator(fo::Object& sender) = 0;

  // The first enabled indicator in `engine`, or nullptr.
  static ShotIndicator* in(const fo::Engine& engine);

  void onEnable() override;
  void onDisable() override;

 private:
  static std::vector<ShotIndicator*> live_;  // of every engine in the process
};

}  // namespace game
