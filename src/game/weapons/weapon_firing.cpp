// The gun's two ticks, the aim probe, fire input by mode, bursts, the empty
// click, the fire-mode button and Fire() with its refusals.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/controls/input_control.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/guns_selection_script.h"
#include "game/menus/main_menu_shooting.h"
#include "game/weapons/enemy_lookup.h"
#include "game/weapons/gun_media.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/fps/ammo_display.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/physics_system.h"

namespace game {

namespace {

constexpr float kStringPause = 0.35f;   // seconds without a shot that end a string
constexpr float kShootingFlag = 0.2f;   // seconds `shooting` stays up after a shot
constexpr float kSprintClipUp = 0.35f;  // sprint clip share below which the gun counts as up

bool isEnemyTag(std::string_view tag) {
  static constexpr std::array<std::string_view, 5> kTags = {"Flesh", "Body", "Arms", "Head", "Legs"};
  return std::find(kTags.begin(), kTags.end(), tag) != kTags.end();
}

}  // namespace

float WeaponBehavior::now() const {
  const fo::TimeState& t = engine().time();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.gameTime);
}

bool WeaponBehavior::castRay(fo::Vec3 origin, fo::Vec3 direction, fo::RayHit& hit, float length,
                             uint32_t mask) const {
  fo::PhysicsSystem* world = fo::PhysicsSystem::of(engine());
  return world && world->raycast(origin, direction, hit, length, mask);
}

bool WeaponBehavior::sprintClipUp() const {
  return gun_media::normalizedTime(AnimationComponent, sprintClipName()) < kSprintClipUp;
}

void WeaponBehavior::onPhysicsTick() {
  aimProbe();
  if (engine().timeScale() <= 0 || engine().delta() <= 0) return;
  horizontal = walker_->inputX;
  vertical = walker_->inputY;
  feedAmmoDisplays();
  if (unarmed) return;
  if (player_->hitPoints >= 1) {
    reloadBookkeeping();
    if (walker_->canRun) stopRoutine("SpawnShell");
    readyState();
    emptyClick();
    fireModeButton();
    if (now() - shootStartTime > kStringPause) bulletsJustFired = 0;
  }
  sprintClip();
}

void WeaponBehavior::feedAmmoDisplays() {
  // The counter's text is spelled out again only when a count changes.
  if (bulletsLeft != fedBullets_ || bulletsPerClip != fedClipSize_) {
    fedText_ = clipCounterText();
    fedBullets_ = bulletsLeft, fedClipSize_ = bulletsPerClip;
  }
  const std::string& clipText = fedText_;
  const char* mode = fireModeName();
  auto feed = [&](fo::AmmoDisplay* d) {
    if (!d) return;
    d->ammoGui = bulletsLeft;
    d->ammoGui2 = ammo;
    d->clipCounter = clipText;
    d->fireMode = mode;
    // Melee weapons and the empty hands push the readout aside.
    const bool noRounds = isMelee() || unarmed;
    d->horizontalOffsetAmt = noRounds ? 5 : d->horizontalOffset;
    d->verticalOffsetAmt = noRounds ? 5 : d->verticalOffset;
  };
  feed(ammoDisplay_.get());
  if (ammoDisplays_.size() > 1) feed(ammoDisplays_[1].get());
}

const char* WeaponBehavior::fireModeName() const {
  if (isMelee() || unarmed) return "";
  if (semiAuto) return "SINGLE";
  return burstFire ? "BURST" : "FULL AUTO";
}

void WeaponBehavior::onTick() {
  const float scale = engine().timeScale();
  if (otherfx) otherfx->pitch = scale;
  if (scale <= 0) return;
  if (!unarmed && player_->hitPoints > 0) {
    fadeMuzzle();
    reloadRequest();
    fireInput();
    burstProgression();
    if (now() - shootStartTime > kShootingFlag) shooting = false;
  }
  if (engine().time().smoothDelta > 0 && !unarmed) dampGunAngles();
}

void WeaponBehavior::aimProbe() {
  fo::Object* cam = mainCamTransform.get();
  fo::PhysicsSystem* world = fo::PhysicsSystem::of(engine());
  // A player standing still aims along the same line step after step.
  fo::RayHit hit;
  if (!cam || !world ||
      !world->raycast(aimMemo_, cam->transform().position(), myTransform->forward(), hit, range,
                      static_cast<uint32_t>(bulletMask)))
    return;
  const bool autoFire = GunsSelectionScript::isAutoFire && !InputComponent->reloadPress;
  if (isEnemyTag(hit.object->tag)) {
    if (playerController) playerController->setCrosshairTexture(playerController->enemySelectedCrossHair);
    // A tagged collider that belongs to no enemy gets neither label nor fire.
    EnemyHitTarget* target = enemyBehind(*hit.object);
    if (!target) return;
    if (MainMenuShooting::modeNum != 3) {
      if (fo::Object* label = target->healthLabel()) {
        label->setActive(true);
        temp = label;
      }
    }
    // The empty hands aim too, but have nothing to fire.
    if (autoFire && !unarmed && !target->hitTargetDead()) {
      Fire();
      burstFire = true;
    }
    return;
  }
  if (fo::Object* label = temp.get()) label->setActive(false);
  if (autoFire) burstFire = false;
  if (playerController) playerController->setCrosshairTexture(playerController->aimingReticle);
}

void WeaponBehavior::fireInput() {
  if (!InputComponent->fireHold || waterFireState) {
    semiState = false;
    burstHold = false;
  } else if (semiAuto) {
    // The press is spent even when the shot is refused.
    if (!semiState) {
      Fire();
      semiState = true;
    }
  } else if (burstFire) {
    if (!burstState && !burstHold) {
      burstState = true;
      if (burstShotsFired < burstShots) burstHold = true;
    }
  } else {
    Fire();
  }
}

void WeaponBehavior::burstProgression() {
  if (!burstState) return;
  const float t = now();
  if (!canShoot || sight_->reloading || rack_->switching ||
      gun_media::normalizedTime(AnimationComponent, "RifleSprinting") > kSprintClipUp ||
      t - startTime < readyTime) {
    burstState = false;
    burstShotsFired = 0;
  }
  if (burstShotsFired < burstShots) {
    Fire();
  } else if (!InputComponent->fireHold) {
    burstState = false;
    burstShotsFired = 0;
  }
}

void WeaponBehavior::playClick() {
  if (!otherfx) return;
  otherfx->volume = 1;
  otherfx->clip = noammoSnd;
  gun_media::playOnce(*otherfx, noammoSnd, 1);
}

void WeaponBehavior::emptyClick() {
  if (!InputComponent->fireHold) {
    cantFireState = true;
    waterFireState = false;
  } else if (cantFireState && canShoot && bulletsLeft <= 0 && ammo <= 0 && sprintClipUp()) {
    playClick();
    shooting = false;
    cantFireState = false;
  }
}

void WeaponBehavior::fireModeButton() {
  if (!InputComponent->fireModePress) {
    fireModeState = true;
    return;
  }
  if (!fireModeState || !canShoot || sight_->reloading || !sprintClipUp()) return;
  burstState = false;
  burstShotsFired = 0;
  if (!fireModeSelectable) return;
  const bool pellets = projectileCount > 1;
  if (semiAuto) {
    semiAuto = false;
    if (burstAndAuto && !burstFire) burstFire = true;
    muzzleFlashReduction = pellets ? 2.0f : 6.5f;
  } else {
    if (burstAndAuto && burstFire) burstFire = false;
    else semiAuto = true;
    muzzleFlashReduction = pellets ? 2.0f : 3.5f;
  }
  fireModeState = false;
  playClick();
}

void WeaponBehavior::Fire() {
  gamecontroller::isFire = true;
  const float t = now();
  if (bulletsLeft < 1 || (semiAuto && semiState) || lastReload || t - shootStartTime < fireRate) return;

  const fo::Walker& w = *walker_;
  if (w.holdingBreath && !(fireableUnderwater && !w.lowerGunForSwim)) {
    if (cantFireState) {
      playClick();
      cantFireState = false;
      waterFireState = true;
    }
    return;
  }

  // A shell-by-shell gun may fire into its own reload once two loads are in.
  if (sight_->reloading) {
    const bool shellReady = bulletsLeft >= 2 * bulletsToReload && t - reloadEndTime > reloadTime;
    if (isMagazineGun() || !shellReady) return;
  }
  if (!canShoot || rack_->switching) return;
  recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
  if (!isMagazineGun()) bulletsReloaded = 0;
  if (!(t - recoveryTime > recoveryTimeAmt && t - startTime > readyTime)) return;

  startRoutine("FireOneShot", FireOneShot());
  stopRoutine("Reload");
  sight_->reloading = false;
  if (otherfx) otherfx->clip = {};
  if (!isMelee()) {
    MuzzFlash();
    if (shellPrefabRB && shellPrefabMesh) startRoutine("SpawnShell", SpawnShell());
    ++bulletsJustFired;
  }
  // A twentieth of a frame early, so a rate of six frames is not missed by
  // rounding at 60 frames per second.
  shootStartTime = t - engine().delta() / 20;
  shooting = true;
}

}  // namespace game
