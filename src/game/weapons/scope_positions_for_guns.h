#pragma once
// Holds the scope and silencer models in place on a gun every frame: world
// positions and rotations (Euler degrees in data), local scales.
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class ScopePositionsForGuns : public fo::Component {
 public:
  fo::Vec3 scopePosition{0, 0, 0}, scopePosition2{0, 0, 0}, scopePosition3{0, 0, 0}, scopePosition4{0, 0, 0};
  fo::Vec3 scopeRotation{0, 0, 0}, scopeRotation2{0, 0, 0}, scopeRotation3{0, 0, 0}, scopeRotation4{0, 0, 0};
  fo::Vec3 scopeScale{1, 1, 1}, scopeScale2{1, 1, 1}, scopeScale3{1, 1, 1}, scopeScale4{1, 1, 1};
  std::vector<fo::ObjectRef> scopes;  // entry 0 is not placed
  fo::Vec3 silencerPosition{0, 0, 0}, silencerPosition2{0, 0, 0}, silencerPosition3{0, 0, 0};
  fo::Vec3 silencerRotation{0, 0, 0}, silencerRotation2{0, 0, 0}, silencerRotation3{0, 0, 0};
  fo::Vec3 silencerScale{1, 1, 1}, silencerScale2{1, 1, 1}, silencerScale3{1, 1, 1};
  std::vector<fo::ObjectRef> silencer;  // entry 0 is not placed

  static void describe(fo::TypeBuilder<ScopePositionsForGuns>& t);
  void onTick() override;
};

}  // namespace game
