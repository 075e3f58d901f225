#pragma once
// Bobs the view while the player walks: a step cycle whose rate and size
// follow the ground speed, written into the camera's bob angles and bob
// offsets (CameraBobReceiver). It fades out when the player stops or leaves
// the ground, so a still player's view is exactly level. On the player
// object, next to the walker.
#include "platform/engine/type_info.h"

namespace fo {

class CameraBobReceiver;
class Walker;

class HeadBob : public Component {
 public:
  Ref<CameraBobReceiver> bobReceiver;  // the main camera's rig, required
  float strideLength = 1.6f;  // metres per step (half a cycle), > 0
  float pitchAngle = 0.6f;    // degrees at walking speed
  float yawAngle = 0.25f;
  float rollAngle = 0.4f;
  float sideOffset = 0.025f;  // metres at walking speed
  float upOffset = 0.035f;
  float maxScale = 2;         // cap on speed / walking speed
  float fadeSpeed = 4;        // bob weight gained or lost per second

  float bobWeight = 0;  // 0 still .. 1 walking
  float phase = 0;      // radians

  static void describe(TypeBuilder<HeadBob>& t);
  void onStart() override;
  void onTick() override;

 private:
  Ref<Walker> walker_;
};

}  // namespace fo
