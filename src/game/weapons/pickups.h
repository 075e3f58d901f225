#pragma once
// Pickups lying in a level and their display helpers. A pickup applies its
// kind when the player walks into its trigger volume (a gun, health,
// bullets for the current gun's clip, a scope for the current gun, or gold,
// which grants nothing), shows the level's pickup banner and disappears.
#include <string>
#include <vector>

#include "platform/engine/type_info.h"

namespace game {

class PickWeaponFromGround : public fo::Component {
 public:
  static constexpr float kHealthGain = 29;     // hit points and HUD health per health pickup
  static constexpr float kHealthBarGain = 0.29f;
  static constexpr float kFullHealth = 100;
  static constexpr int kBulletsGain = 10;      // added to the current gun's clip size
  // Picture numbers of the banner, into the controller's pickUpImageArray.
  static constexpr int kHealthPicture = 1, kBulletsPicture = 2, kWeaponPicture = 3;

  int weaponNumber = 0;  // the game_play.weapon_ entry a gun pickup gives
  bool isWeapon = false;
  bool isHealth = false;
  bool isGold = false;
  bool isBullets = false;
  bool isCash = false;  // a scope for the current gun

  static void describe(fo::TypeBuilder<PickWeaponFromGround>& t);
  void onTriggerEnter(fo::Collider& other) override;

 private:
  void pickWeapon();
  void pickHealth(fo::Object& player);
  void pickScope();
  void pickBullets();
};

// The controller's pickup banner: plays "PickUpAnimation", shows `message`
// and picture `picture` of its pickUpImageArray. Nothing without a controller.
void showPickupBanner(const std::string& message, int picture);

// On a scope pickup: shows one of its scope models at random and keeps its
// number for the pickup.
class RandomEnableGunForPickUp : public fo::Component {
 public:
  std::vector<fo::ObjectRef> guns;  // scope models
  int scopeNumber = 0;              // the entry shown

  static void describe(fo::TypeBuilder<RandomEnableGunForPickUp>& t);
  void onStart() override;
};

// Shows one of six models at random each time it is enabled; models shown
// before stay shown.
class RandomGunsOnOff : public fo::Component {
 public:
  static constexpr int kModels = 6;
  std::vector<fo::ObjectRef> guns;

  static void describe(fo::TypeBuilder<RandomGunsOnOff>& t);
  void onEnable() override;
};

// Shows `objes` `timerForOn` seconds after the level starts.
class EnableGunsAfterSOmeTime : public fo::Component {
 public:
  fo::ObjectRef objes;
  float timerForOn = 1;  // seconds of game time, >= 0

  static void describe(fo::TypeBuilder<EnableGunsAfterSOmeTime>& t);
  void onStart() override;
  void CheckForOn();
};

}  // namespace game
