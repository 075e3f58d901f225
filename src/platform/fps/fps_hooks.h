#pragma once
// What the package asks of the game's components that it cannot know: the
// gun on a rack slot, the scope overlay, the level's gun switcher and the
// level's controller. The game
// component derives from the interface next to fo::Component; the package
// finds it with getComponent / findComponent, which cross-cast.
#include "platform/engine/math.h"

namespace fo {

class Object;

// Per-gun values the sight controller places the gun model with (metres in
// the weapon object's local space, degrees for the field of view).
struct GunSight {
  Vec3 hip{0, 0, 0};
  Vec3 aim{0, 0, 0};
  Vec3 sprint{0, 0, 0};
  Vec2 walkBob{1, 1}, sprintBob{1, 1}, proneBob{1, 1};
  float kickBackHip = -0.025f;  // along the view, per shot
  float kickBackAim = -0.0175f;
  float zoomFOV = 55;
  bool canZoom = true;
  float swayHip = 1;  // share of the sway controller's lag at the hip
  float swayAim = 1;  // and while aiming
};

// A gun object on the weapon rack.
class GunHooks {
 public:
  virtual ~GunHooks() = default;
  virtual void SetBulletsNumber() = 0;  // after every selection of this gun
  virtual bool isSniperGun() const = 0;
  virtual GunSight sight() const = 0;
};

// The scope overlay the player controller and weapon rack drive.
class ZoomOverlay {
 public:
  virtual ~ZoomOverlay() = default;
  virtual void aimingStarted() = 0;       // aiming began
  virtual void aimingEnded() = 0;         // aiming ended
  virtual void setSniper(bool sniper) = 0;  // the selected gun is a sniper gun
};

// The level's gun switcher. When the scene has one, the player's select
// presses (next, previous, a numbered key) go to it instead of straight to a
// rack slot, so the level's own order and switch lock apply.
class WeaponSwitcher {
 public:
  virtual ~WeaponSwitcher() = default;
  virtual void switchBy(int step) = 0;  // +1 the next gun, -1 the one before
  virtual void switchTo(int slot) = 0;  // rack slot of the number key pressed (1 .. 10)
};

// The level's controller, told when the player has died.
class LevelFailSink {
 public:
  virtual ~LevelFailSink() = default;
  virtual void playerKilled() = 0;
};

// Anything that wants to hear about damage to the player.
class DamageListener {
 public:
  virtual ~DamageListener() = default;
  // `sender` may be nullptr (falls, explosions without an owner).
  virtual void playerDamaged(float amount, Object* sender) = 0;
};

}  // namespace fo
