#pragma once
// Keeps its object only in the game modes that use it: the zombie strike bar
// stands under the health bar in zombie mode and nowhere else, where it would
// read as a second health bar that never moves.
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class ShownInModes : public fo::Component {
 public:
  std::vector<int> modes;  // MainMenuShooting::modeNum values (1 easy, 2 challenge, 3 zombie)

  static void describe(fo::TypeBuilder<ShownInModes>& t);
  void onCreate() override;
};

}  // namespace game
