#pragma once
// Starts the player at one of the scene's start points, drawn at random.
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class RandomPlayerPositions : public fo::Component {
 public:
  fo::ObjectRef Player;                     // optional
  std::vector<fo::ObjectRef> playerPoints;  // required entries
  int rand = 0;                             // the chosen index

  static void describe(fo::TypeBuilder<RandomPlayerPositions>& t);
  void onCreate() override;
};

}  // namespace game
