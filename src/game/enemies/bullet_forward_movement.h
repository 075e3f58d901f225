#pragma once
// A soldier's bullet. It homes on one of three targets drawn when it starts
// (the player, or one of the level's two bullet markers), re-aiming every
// physics tick, so only one bullet in three is aimed at the player. Touching
// the player hurts him by the mode's damage; touching level geometry ends it.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/fps/player_controller.h"

namespace game {

class bulletForwardMovement : public fo::Component {
 public:
  static constexpr float kEasyDamage = 2.1f;       // modes 1 and 3
  static constexpr float kChallengeDamage = 3.6f;  // mode 2
  static constexpr int kMinSpeed = 20, kMaxSpeed = 49;  // units per second, drawn every tick
  static constexpr float kArrival = 1;         // units from the target
  static constexpr float kRemoveAfterArrival = 0.25f;  // seconds

  fo::ObjectRef lookAtPoint;          // tagged "Player": target 0
  fo::ObjectRef bulletPosition;       // tagged "bulletPosition": target 1
  fo::ObjectRef shootPoint;
  std::string shootpoint;
  fo::ObjectRef bulletPositionOther;  // tagged "bulletPosition2": target 2
  fo::Ref<fo::PlayerController> playerDamage;  // on the player

  static void describe(fo::TypeBuilder<bulletForwardMovement>& t);
  void onStart() override;
  void onPhysicsTick() override;
  void onTriggerEnter(fo::Collider& other) override;

  static float damageOfMode(int mode) { return mode == 1 || mode == 3 ? kEasyDamage : kChallengeDamage; }
  int target() const { return randomNumber; }

 private:
  fo::Object* targetObject() const;

  int randomNumber = 0;  // 0 player, 1 first marker, 2 second marker
  float distaceToPlayer = 0;  // to the chosen target
  bool removalAsked_ = false;  // arrived, and its removal is on its way
};

}  // namespace game
