// Refilling the clip from the reserve: the request, the closing-step flag,
// interruption and the automatic reload, and the routine "Reload" for
// magazine guns and shell-by-shell guns.
#include <cmath>

#include "game/controls/input_control.h"
#include "game/weapons/gun_media.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/zoom_slider_enabled.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace game {

namespace {

constexpr float kNoReloadAfterLoad = 2;  // seconds: the level's own set-up never reloads
constexpr float kRunningInput = 0.75f;   // stick share that counts as running off

// interruptReload() jumps the state of each clip named here to its end, so a camera clip newly
// used by a reload has to be added to this list as well.
constexpr const char* kCameraReloadClips[] = {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol",
                                              "CameraReloadSingle", "CameraSwitch"};

}  // namespace

// The pistol flag wins over the number: weaponNumber 6 gives the AK47 clip, but the pistol clip if
// PistolSprintAnim is set.
const char* WeaponBehavior::magazineCameraClip() const {
  if (PistolSprintAnim) return "CameraReloadPistol";
  return weaponNumber >= 5 && weaponNumber <= 7 ? "CameraReloadAK47" : "CameraReloadMP5";
}

// The button tops up a partly used clip, whereas the automatic reload in reloadBookkeeping() waits
// for an empty one.
void WeaponBehavior::reloadRequest() {
  const InputControl& in = *InputComponent;
  if (in.reloadPress && !sight_->reloading && ammo >= 1 && bulletsLeft < bulletsPerClip &&
      now() - shootStartTime > fireRate && !in.fireHold) {
    sprintReloadState = true;
    startRoutine("Reload", Reload(true));
  }
}

// Interruption is tested first and returns even when no reload is running, so an empty clip does
// not start refilling while the weapon is hidden or the player sprints off.
void WeaponBehavior::reloadBookkeeping() {
  const float t = now();
  // True while the closing step lasts: begun at 10 s with reloadLastTime 0.5, it holds until 10.5
  // s, and sprinting does not interrupt meanwhile.
  lastReload = t < reloadLastStartTime + reloadLastTime;

  const fo::Walker& w = *walker_;
  const bool fireHold = InputComponent->fireHold;
  // Holding fire breaks into a shell-by-shell reload only after two counted steps: with
  // bulletsToReload 1, once bulletsReloaded reaches 2. A magazine reload ignores the trigger.
  const bool interrupted = (w.sprintActive && w.moving && !fireHold && !lastReload && !w.cancelSprint) ||
                           (fireHold && !isMagazineGun() && bulletsReloaded >= 2 * bulletsToReload) ||
                           w.hideWeapon;
  if (interrupted) {
    if (sight_->reloading) interruptReload();
    return;
  }
  if (bulletsLeft <= 0 && t - shootStartTime > fireRate && canShoot && ammo >= 1 && !sight_->reloading &&
      !rack_->switching && t - startTime > readyTime) {
    startRoutine("Reload", Reload(true));
    if (isMagazineGun()) gun_media::setSpeed(WeaponAnimationComponent, "Reload", reloadAnimSpeed);
    gun_media::setSpeed(WeaponAnimationComponent, "Ready", readyAnimSpeed);
  }
}

// The routine is stopped before any rounds are settled, so its pending wait cannot load them a
// second time. Shells already loaded stay in the clip.
void WeaponBehavior::interruptReload() {
  sight_->reloading = false;
  stopRoutine("Reload");
  if (!isMagazineGun()) {
    bulletsReloaded = 0;
    gun_media::setSpeed(WeaponAnimationComponent, "Neutral", 1.5f);
    if (WeaponAnimationComponent) WeaponAnimationComponent->play("Neutral");
  }
  for (const char* clip : kCameraReloadClips)
    if (fo::ClipState* s = gun_media::state(CameraAnimationComponent, clip)) s->setNormalizedTime(1);

  // Past half way a magazine is as good as in; a reload asked for by the
  // button (sprintReloadState) is cancelled instead.
  if (isMagazineGun() && now() - reloadStartTime > reloadTime * 0.5f && !sprintReloadState) {
    // With reloadTime 2 this is reached more than 1 s into the reload.
    completeReloadNow();
    sprintReloadState = true;
    return;
  }
  if (otherfx) otherfx->clip = {};
  if (isMagazineGun()) {
    // The negative speed runs the clip backwards, taking the unfinished reload back at one and a
    // half times its normal pace.
    gun_media::setSpeed(WeaponAnimationComponent, "Reload", reloadAnimSpeed * -1.5f);
    gun_media::crossFade(WeaponAnimationComponent, "Reload", 0.35f);
  }
}

// Moves rounds without creating or losing any. With a clip of 30 holding 12, a reserve of 50 ends
// as 30 and 32, while a reserve of 10 ends as 22 and 0.
void WeaponBehavior::completeReloadNow() {
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (ammo < bulletsNeeded) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    ammo -= bulletsNeeded;
    bulletsLeft = bulletsPerClip;
  }
  writeClipText();
}

// `firstStep` is false for the further steps a shell-by-shell reload chains:
// those wait a whole step before loading, the first loads at once.
fo::Routine WeaponBehavior::Reload(bool firstStep) {
  if (engine().time().timeSinceLevelLoad() <= kNoReloadAfterLoad) co_return;
  if (otherfx) {
    otherfx->volume = 1;
    otherfx->clip = reloadSnd;
    otherfx->play();
  }
  const fo::Walker& w = *walker_;
  const bool runningOff = w.sprintActive && (std::abs(horizontal) > kRunningInput || std::abs(vertical) > kRunningInput) &&
                          !w.cancelSprint;
  // These refusals come before the reloading flag is set and before any wait, so clip, reserve and
  // flag stay as they were.
  if (runningOff || w.hideWeapon || ammo <= 0) co_return;

  player_->zoomed = false;
  ZoomSliderEnabled::isZoomSliderOn = false;
  if (ZoomSliderEnabled* zoom = ZoomSliderEnabled::ins.get()) zoom->EnableGuns();

  const bool magazine = isMagazineGun();
  if (magazine) {
    gun_media::restart(CameraAnimationComponent, magazineCameraClip(), 1, 0.35f);
    gun_media::restart(WeaponAnimationComponent, "Reload", reloadAnimSpeed, 0.35f);
  }
  sight_->reloading = true;
  reloadStartTime = now();
  // FireOneShot() counts burst shots, so the count is dropped here for the next burst to start
  // from zero.
  burstState = false;
  burstShotsFired = 0;
  if (magazine || !firstStep) co_await fo::wait(reloadTime);

  // Counted after the wait, from the clip as it stands now.
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (magazine) {
    sight_->reloading = false;
    completeReloadNow();
    co_return;
  }
  loadShell();
}

// Loads one step and chains the next through Reload(false). With a clip of 8 holding 5 and one
// round a step, three passes load 6, 7 and 8, and a fourth finds nothing needed and ends the
// chain.
void WeaponBehavior::loadShell() {
  if (bulletsNeeded < bulletsToReload) {
    // This load fills the clip.
    if (ammo < bulletsNeeded) {
      bulletsLeft += ammo;
      ammo = 0;
    } else {
      bulletsLeft = bulletsPerClip;
      ammo -= bulletsNeeded;
      bulletsReloaded += bulletsToReload;
    }
  } else if (ammo < bulletsToReload) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    bulletsLeft += bulletsToReload;
    ammo -= bulletsToReload;
    bulletsReloaded += bulletsToReload;
  }
  writeClipText();
  // bulletsNeeded was counted before this load, so it is zero only on a pass that began with a
  // full clip.
  if (bulletsNeeded <= 0) {
    sight_->reloading = false;
    bulletsReloaded = 0;
    return;
  }

  // Chained even after the load that fills the clip, since the following pass does the final
  // reset. With the reserve empty, Reload() returns before its wait.
  startRoutine("Reload", Reload(false));
  // Still the count from before this load: at one round a step, 3 needed means more to come, 1
  // needed makes this the closing step.
  const bool moreToLoad = bulletsToReload < bulletsNeeded && ammo > 0;
  if (moreToLoad) {
    if (otherfx) otherfx->clip = reloadSnd;
    gun_media::setSpeed(WeaponAnimationComponent, "Reload", shellRldAnimSpeed);
  } else {
    // The closing step: firing waits reloadLastTime for it.
    if (otherfx) otherfx->clip = reloadLastSnd;
    gun_media::setSpeed(WeaponAnimationComponent, "Reload", 1);
    reloadLastStartTime = now();
    sight_->reloading = false;
  }
  if (otherfx) {
    const float scale = engine().timeScale();
    otherfx->volume = 1;
    // Pitch follows slow motion with up to 5% variation: at a time scale of 0.5 it falls between
    // 0.475 and 0.5.
    otherfx->pitch = fo::random().range(0.95f * scale, scale);
    gun_media::playOnce(*otherfx, otherfx->clip, 1);
  }
  if (WeaponAnimationComponent) WeaponAnimationComponent->rewind("Reload");
  gun_media::crossFade(WeaponAnimationComponent, "Reload", 0.35f);
  gun_media::restart(CameraAnimationComponent, "CameraReloadSingle", 1, 0.35f);
  reloadEndTime = now();
}

}  // namespace game
