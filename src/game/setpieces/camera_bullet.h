#pragma once
// The two moving parts of the bullet-time cut-scene: the camera bullet that
// flies at its target on scaled time (so it crawls while time is slowed),
// and the rig that parks the camera beside the target animal and watches it.
#include "platform/engine/type_info.h"

namespace game {

class ActionCameraBullet : public fo::Component {
 public:
  static constexpr int kMinSpeed = 20, kMaxSpeed = 49;  // metres per game second, drawn each frame
  static constexpr float kArrivalDistance = 1;          // metres
  static constexpr float kRemoveDelay = 0.25f;          // game seconds after arrival

  fo::ObjectRef Target;  // required
  int bulletMask = 0;    // layer mask; kept for the scenes

  static void describe(fo::TypeBuilder<ActionCameraBullet>& t);
  void onTick() override;
  float distanceToTarget() const { return distaceToPlayer; }

 private:
  float distaceToPlayer = 0;  // metres, as last measured
  bool leaving_ = false;      // removal asked for once, not every frame
};

class destroy : public fo::Component {
 public:
  // Where the rig waits, from the animal, in world axes.
  static constexpr fo::Vec3 kOffset{0, 2, 5};

  float destroyTime = 5;  // kept for the scenes; not read

  static void describe(fo::TypeBuilder<destroy>& t);
  void onStart() override;
  void onTick() override;
  // Animation hooks that freeze the cut-scene (lower case: not the start-up callback).
  void isskipdemo();
  void start();

 private:
  fo::Object* rig() const;  // the parent of the parent; nullptr when there is none

  fo::ObjectRef enemy;  // the target animal
};

}  // namespace game
