// The gun's fields as scene and template data describe them. Run-time
// state and the cached references are not data.
#include "game/weapons/weapon_behavior.h"

#include "game/controls/camera_kick.h"
#include "platform/audio/audio_source.h"
#include "platform/fps/player_controller.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

// Ties the gun's members to named data and hands its aiming numbers on in one struct. describe()
// chains member pointers under text names onto the type builder, adds two callable operations, and
// ends with the demand that a CameraKick exist in the scene. The ticks, shots and effects then
// read those same members directly. sight() goes the other way: it gathers the pose, bob,
// kick-back and zoom members into a fo::GunSight and returns it by value, changing nothing on the
// gun.
void WeaponBehavior::describe(fo::TypeBuilder<WeaponBehavior>& t) {
  using W = WeaponBehavior;
  // The strings are the names data uses, so they must keep matching it even where a spelling is
  // odd, as in "isSNiperGun". Renaming a member is harmless while its string stays. A new tunable
  // member needs its own entry here, since the list is written by hand. Some entries also change
  // during play: shootStartTime starts at -16 so that the first shot passes the fireRate test in
  // Fire(), as at time 0 the gap is already 16 seconds against 0.097.
  t.name("WeaponBehavior")
      .field("playerObj", &W::playerObj)
      .field("weaponObj", &W::weaponObj)
      .field("playerController", &W::playerController)
      .field("weaponDropObj", &W::weaponDropObj)
      .field("bloodEffect", &W::bloodEffect)
      .field("tracerEffect", &W::tracerEffect)
      .field("weaponMesh", &W::weaponMesh)
      .field("haveWeapon", &W::haveWeapon)
      .field("weaponNumber", &W::weaponNumber)
      .field("ammo", &W::ammo)
      .field("bulletsPerClip", &W::bulletsPerClip)
      .field("bulletsToReload", &W::bulletsToReload)
      .field("maxAmmo", &W::maxAmmo)
      .field("damage", &W::damage)
      .field("force", &W::force)
      .field("range", &W::range)
      .field("fireRate", &W::fireRate)
      .field("leftBulletText", &W::leftBulletText)
      .field("leftBulletText1", &W::leftBulletText1)
      .field("projectileCount", &W::projectileCount)
      .field("fireModeSelectable", &W::fireModeSelectable)
      .field("semiAuto", &W::semiAuto)
      .field("burstFire", &W::burstFire)
      .field("burstAndAuto", &W::burstAndAuto)
      .field("burstShots", &W::burstShots)
      .field("silentShots", &W::silentShots)
      .field("fireableUnderwater", &W::fireableUnderwater)
      .field("isSNiperGun", &W::isSNiperGun)
      .field("unarmed", &W::unarmed)
      .field("meleeSwingDelay", &W::meleeSwingDelay)
      .field("shootStartTime", &W::shootStartTime)
      .field("enemy", &W::enemy)
      .field("showAimingCrosshair", &W::showAimingCrosshair)
      .field("droppable", &W::droppable)
      .field("addsToTotalWeaps", &W::addsToTotalWeaps)
      .field("dropWillDupe", &W::dropWillDupe)
      .field("weaponUnzoomXPosition", &W::weaponUnzoomXPosition)
      .field("weaponUnzoomYPosition", &W::weaponUnzoomYPosition)
      .field("weaponUnzoomZPosition", &W::weaponUnzoomZPosition)
      .field("weaponZoomXPosition", &W::weaponZoomXPosition)
      .field("weaponZoomYPosition", &W::weaponZoomYPosition)
      .field("weaponZoomZPosition", &W::weaponZoomZPosition)
      .field("weaponSprintXPosition", &W::weaponSprintXPosition)
      .field("weaponSprintYPosition", &W::weaponSprintYPosition)
      .field("weaponSprintZPosition", &W::weaponSprintZPosition)
      .field("canZoom", &W::canZoom)
      .field("zoomFOV", &W::zoomFOV)
      .field("zoomSensitivity", &W::zoomSensitivity)
      .field("swayAmountUnzoomed", &W::swayAmountUnzoomed)
      .field("swayAmountZoomed", &W::swayAmountZoomed)
      .field("PistolSprintAnim", &W::PistolSprintAnim)
      .field("sprintBobAmountX", &W::sprintBobAmountX)
      .field("sprintBobAmountY", &W::sprintBobAmountY)
      .field("walkBobAmountX", &W::walkBobAmountX)
      .field("walkBobAmountY", &W::walkBobAmountY)
      .field("proneBobAmountX", &W::proneBobAmountX)
      .field("proneBobAmountY", &W::proneBobAmountY)
      .field("gunAnglesTarget", &W::gunAnglesTarget)
      .field("gunAngles", &W::gunAngles)
      .field("fireAnimSpeed", &W::fireAnimSpeed)
      .field("bulletMask", &W::bulletMask)
      .field("bulletsLeft", &W::bulletsLeft)
      .field("reloadTime", &W::reloadTime)
      .field("reloadAnimSpeed", &W::reloadAnimSpeed)
      .field("shellRldAnimSpeed", &W::shellRldAnimSpeed)
      .field("readyAnimSpeed", &W::readyAnimSpeed)
      .field("readyTime", &W::readyTime)
      .field("reloadLastTime", &W::reloadLastTime)
      .field("muzzleFlash", &W::muzzleFlash)
      .field("muzzleLightObj", &W::muzzleLightObj)
      .field("muzzleLightDelay", &W::muzzleLightDelay)
      .field("muzzleLightReduction", &W::muzzleLightReduction)
      .field("useBarrelSmoke", &W::useBarrelSmoke)
      .field("barrelSmokeShots", &W::barrelSmokeShots)
      .field("barrelSmokePos", &W::barrelSmokePos)
      .field("muzzleSmokeAlpha", &W::muzzleSmokeAlpha)
      .field("useTracers", &W::useTracers)
      .field("shotSpread", &W::shotSpread)
      .field("kickUp", &W::kickUp)
      .field("kickSide", &W::kickSide)
      .field("kickBackAmtUnzoom", &W::kickBackAmtUnzoom)
      .field("kickBackAmtZoom", &W::kickBackAmtZoom)
      .field("useViewClimb", &W::useViewClimb)
      .field("viewClimbUp", &W::viewClimbUp)
      .field("viewClimbSide", &W::viewClimbSide)
      .field("viewClimbRight", &W::viewClimbRight)
      .field("useRecoilIncrease", &W::useRecoilIncrease)
      .field("shotsBeforeRecoil", &W::shotsBeforeRecoil)
      .field("viewKickIncrease", &W::viewKickIncrease)
      .field("aimDirRecoilIncrease", &W::aimDirRecoilIncrease)
      .field("shellPrefabRB", &W::shellPrefabRB)
      .field("shellPrefabMesh", &W::shellPrefabMesh)
      .field("shellEjectPosition", &W::shellEjectPosition)
      .field("shellEjectPositionZoom", &W::shellEjectPositionZoom)
      .field("shellScale", &W::shellScale)
      .field("shellEjectDelay", &W::shellEjectDelay)
      .field("shellForce", &W::shellForce)
      .field("shellUp", &W::shellUp)
      .field("shellSide", &W::shellSide)
      .field("shellForward", &W::shellForward)
      .field("shellRotateUp", &W::shellRotateUp)
      .field("shellRotateSide", &W::shellRotateSide)
      .field("shellDuration", &W::shellDuration)
      .field("fireSnd", &W::fireSnd)
      .field("silencerSounds", &W::silencerSounds)
      .field("reloadSnd", &W::reloadSnd)
      .field("reloadLastSnd", &W::reloadLastSnd)
      .field("noammoSnd", &W::noammoSnd)
      .field("readySnd", &W::readySnd)
      .op("SetBulletsNumber", &W::SetBulletsNumber)
      .op("complete", &W::complete)
      // Its directory: the player and the rack are found through it, and the
      // gun aims along the camera it sits on.
      .needs(fo::need<CameraKick>("the player's camera, the player and the rack").inScene());
}

// The struct is filled afresh on every call, so a member changed in play, such as zoomFOV or a bob
// amount, shows up in the next call. A struct obtained earlier keeps its old numbers.
fo::GunSight WeaponBehavior::sight() const {
  fo::GunSight s;
  // The braces fill by position, so the order must stay X, Y, Z; a swap would still compile and
  // move the gun along the wrong axis. With the default members, going from hip to aim shifts the
  // gun by -0.05 in X (-0.02 to -0.07) and by 0.0193 in Y.
  s.hip = {weaponUnzoomXPosition, weaponUnzoomYPosition, weaponUnzoomZPosition};
  s.aim = {weaponZoomXPosition, weaponZoomYPosition, weaponZoomZPosition};
  // The default sprint X is 0.075, on the opposite side of zero from the aiming X of -0.07.
  s.sprint = {weaponSprintXPosition, weaponSprintYPosition, weaponSprintZPosition};
  // Bob pairs go X first, then Y. Their defaults are 1, and walking, sprinting and prone have
  // separate pairs; no crouching pair is passed.
  s.walkBob = {walkBobAmountX, walkBobAmountY};
  s.sprintBob = {sprintBobAmountX, sprintBobAmountY};
  s.proneBob = {proneBobAmountX, proneBobAmountY};
  // Kick-back amounts keep their sign, negative by default. The aimed default, -0.0175, is 70
  // percent of the hip one, -0.025.
  s.kickBackHip = kickBackAmtUnzoom;
  s.kickBackAim = kickBackAmtZoom;
  // Taken from the live member, which the zoom sliders rewrite, so the angle in degrees may differ
  // from the one in the gun's data.
  s.zoomFOV = zoomFOV;
  // The flag travels beside the angle and does not alter it: a gun with canZoom false still
  // reports a zoomFOV, so a reader has to test the flag first.
  s.canZoom = canZoom;
  return s;
}

}  // namespace game
