#pragma once
// On each gun object: shows the scope and silencer models of the stored
// loadout, and a scope won from a pickup.
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class ZoomSetOnGun : public fo::Component {
 public:
  std::vector<fo::ObjectRef> scopes;    // entry n - 1 is scope n
  std::vector<fo::ObjectRef> silencer;  // entry n - 1 is silencer n
  bool isSniperEnabled = false;

  static void describe(fo::TypeBuilder<ZoomSetOnGun>& t);
  void onCreate() override;

  // Activates scopes entry `number` (no offset); out of range does nothing.
  void EnableScopeOnPickUp(int number);
};

}  // namespace game
