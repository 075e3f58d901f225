#pragma once
// Trigger volumes that react to whatever walks in: the sarcophagus that
// opens once, the volume that arms the edge-climb trigger, and a probe that
// reports who touched it.
#include "platform/engine/type_info.h"

namespace fo {
class Animator;
class BoxCollider;
}  // namespace fo

namespace game {

class SarcophagusTrigger : public fo::Component {
 public:
  static constexpr float kRemoveDelay = 10;  // game seconds the opened trigger lingers

  fo::Ref<fo::Animator> Sarcophagus;  // required
  bool canOpen = true;

  static void describe(fo::TypeBuilder<SarcophagusTrigger>& t);
  void onTriggerEnter(fo::Collider& other) override;
};

class EdgeClimbTriggerActivate : public fo::Component {
 public:
  fo::Ref<fo::BoxCollider> triggerToActivate;  // required: starts disabled in the scene

  static void describe(fo::TypeBuilder<EdgeClimbTriggerActivate>& t);
  void onTriggerEnter(fo::Collider& other) override;
};

class CheckWhoisColliding : public fo::Component {
 public:
  static void describe(fo::TypeBuilder<CheckWhoisColliding>& t);
  void onTriggerEnter(fo::Collider& other) override;
};

}  // namespace game
