#pragma once
// The player's life and aim: hit points, damage and healing, death, the
// aiming (zoomed) state, the crosshair and the use action. Sits on the
// player object next to the PlayerIntent and the walker.
#include <string>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

class Image;
class PlayerIntent;
class SightController;

class PlayerController : public Component {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 100;  // > 0
  bool dead = false;
  bool zoomed = false;      // aiming down the sights
  bool restarting = false;  // the level is being restarted: no shots start
  // The player object is a root of the scene (the walker places it) rather
  // than a child of the walker's capsule object.
  bool noParent = true;
  ObjectRef CrosshairGuiObjInstance;  // optional; its Image shows the crosshair
  std::string aimingReticle = "crosshair";
  std::string enemySelectedCrossHair = "crosshair_enemy";
  Ref<Image> hurtFlash;           // optional full-screen tint shown on damage
  float hurtStrength = 0.45f;     // flash alpha on a hit, 0..1
  // Hit points that give the full flash; a smaller hit flashes in
  // proportion, so a vehicle's hose of tiny hits every frame does not keep
  // the screen red.
  float hurtFullAt = 2;           // > 0
  float zombieHurtStrength = 0.7f;  // flash alpha on a hit in zombie mode
  bool zombieMode = false;        // set by the level for mode 3
  float hurtFadeSpeed = 1.5f;     // flash alpha lost per second
  float useRange = 2.5f;          // metres in front of the eye for "PickUpItem"

  static void describe(TypeBuilder<PlayerController>& t);
  void onStart() override;
  void onTick() override;

  void ApplyDamage(float amount);  // named operation; no sender
  void applyDamageFrom(float amount, Object* sender);
  void HealPlayer(float amount);
  void killed();  // scheduled 0.05 s after death: tells the level
  void setCrosshairTexture(const std::string& sprite);

  // Listeners are components deriving from DamageListener.
  void addDamageListener(Component& listener);

 private:
  void setZoomed(bool on);
  void useInFront();

  Ref<PlayerIntent> intent_;
  Ref<SightController> sight_;
  std::vector<Ref<Component>> listeners_;
  bool useWasHeld_ = false;
};

}  // namespace fo
