#pragma once
// The tank and the helicopter: they hose the player with fire while he is
// within range and blow up once their damage value reaches 10.
#include <vector>

#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
class PlayerController;
}

namespace game {

// What both vehicles share: the same fields and the same firing rule; each
// says how it holds still to fire at the player and whether it tracks him. The
// gun's hits reach them as an enemy's: each hit, on any region, adds 1.
class ArmedVehicle : public fo::Component, public EnemyHitTarget {
 public:
  static constexpr float kRange = 35;          // metres
  static constexpr float kDestroyedAt = 10;    // damage value that ends the vehicle
  static constexpr float kRemoveDelay = 0.1f;  // game seconds from the blast to removal

  float distance4 = 0;                         // metres to the player, as last measured
  fo::ObjectRef muzzle;                        // required
  fo::Ref<fo::PlayerController> playerDamage;  // required
  std::vector<fo::ObjectRef> player;           // entry 0 is the player
  float firstshoot = 0;                        // hits taken; 10 or more ends it
  fo::TemplateRef explision;                   // required: the blast
  // Fire while in range: one shot each shotInterval game seconds (> 0),
  // each costing the player shotDamage hit points, heard from gunfire.
  float shotDamage = 1.5f;
  float shotInterval = 0.3f;
  fo::Ref<fo::AudioSource> gunfire;            // positional; may be empty

  void onCreate() override;
  void onTick() override;

  float hitHealth() const override { return firstshoot >= kDestroyedAt ? 0 : kDestroyedAt - firstshoot; }
  void markHitRegion(HitRegion) override {}
  void HealthManager() override { firstshoot += 1; }
  bool countsAsLevelEnemy() const override { return false; }
  bool hitTargetDead() const override { return firstshoot >= kDestroyedAt; }
  fo::Object* healthLabel() const override { return nullptr; }

 protected:
  template <class T>
  static void describeVehicle(fo::TypeBuilder<T>& t, const char* name);
  virtual void trackPlayer(fo::Vec3) {}
  virtual void holdStill(fo::Vec3 player) = 0;

 private:
  void fire();  // one shot at the player when the interval has run out

  bool once = false;       // the blast has happened
  float untilShot_ = 0;    // game seconds to the next shot
};

class TankCOntroller : public ArmedVehicle {
 public:
  fo::ObjectRef turret;  // a child turned about its vertical to aim; may be empty

  static void describe(fo::TypeBuilder<TankCOntroller>& t);

 protected:
  void holdStill(fo::Vec3 player) override;  // its animator stops, the turret swings onto him
};

class HelicopterController : public ArmedVehicle {
 public:
  static void describe(fo::TypeBuilder<HelicopterController>& t);

 protected:
  void trackPlayer(fo::Vec3 player) override;  // faces him every frame, in range or not
  void holdStill(fo::Vec3) override;           // its clip player stops
};

}  // namespace game
