#pragma once
// The bot table's fairness check on the enemies: an enemy that is trying to
// go somewhere (its navigation agent has a path and is not halted, or it
// stands off the navigation mesh) and has not moved a metre in 10 s while
// out of the player's sight is stuck: the player can neither see it nor
// wait for it to come, so the level may be unwinnable.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace fo {
class Object;
}

namespace fo::bot {

class EnemyWatch {
 public:
  static constexpr float kStuckAfter = 10;  // seconds without progress
  static constexpr float kProgress = 1;     // metres that count as progress

  // Once a frame: `root` of a living enemy, whether the player sees it.
  void observe(Object& root, bool inSight, float now);
  // Enemies found stuck so far, each once: "name at (x y z)".
  const std::vector<std::string>& stuck() const { return stuck_; }

 private:
  struct Track {
    Vec3 anchor{0, 0, 0};  // where it stood when it last made progress
    float since = 0;       // game seconds at that moment
    bool reported = false;
  };
  std::map<const Object*, Track> tracks_;
  std::vector<std::string> stuck_;
};

}  // namespace fo::bot
