#pragma once
// The part of the camera rig the head-bob components write; the game's
// camera component derives from it and applies the values in its late tick.
#include "platform/engine/type_info.h"

namespace fo {

class CameraBobReceiver : public Component {
 public:
  Vec3 bobAngles{0, 0, 0};  // degrees: pitch, yaw, roll
  float dampOriginX = 0;    // metres along the player's right
  float dampOriginY = 0;    // metres along world up

  static void describe(TypeBuilder<CameraBobReceiver>& t) { t.name("CameraBobReceiver"); }
};

}  // namespace fo
