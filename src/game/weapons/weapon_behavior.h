#pragma once
// One of the player's guns: ammunition, fire modes, shots and hits, recoil,
// muzzle flash, spent shells, reloading and the sprint-lowered state. Every
// gun under the weapon rack carries one, told apart by its data: rifles,
// pistols, sniper guns, shotguns (several projectiles), melee weapons
// (meleeSwingDelay > 0) and the empty hands (unarmed).
//
// Aspects: data (weapon_data.cpp), set-up and drawing (weapon_setup.cpp),
// the ticks and fire input (weapon_firing.cpp), the shot (weapon_shot.cpp),
// hits (weapon_hits.cpp), recoil, spread, flash and shells
// (weapon_effects.cpp), reload (weapon_reload.cpp), pose (weapon_pose.cpp).
//
// Times are seconds of game time, angles degrees, distances world units.
#include <string>
#include <vector>

#include "platform/audio/sound_ref.h"
#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"
#include "platform/physics/ray_hit.h"

namespace fo {
class AmmoDisplay;
class AudioSource;
class CapsuleCollider;
class ClipPlayer;
class Light;
class ImpactEffects;
class LookController;
class MeshRenderer;
class PlayerController;
class SightController;
class Text;
class Walker;
class WeaponRack;
class Slider;
}  // namespace fo

namespace game {

class InputControl;

class WeaponBehavior : public fo::Component, public fo::GunHooks {
 public:
  // --- Scene wiring.
  fo::ObjectRef playerObj;  // from the camera-kick component at set-up
  fo::ObjectRef weaponObj;  // the weapon rack's object; its audio sources are the gun sounds
  fo::Ref<fo::PlayerController> playerController;  // crosshair owner; defaults to the one on playerObj
  fo::ObjectRef weaponDropObj;
  fo::TemplateRef bloodEffect;  // spawned on enemy hits
  fo::TemplateRef tracerEffect; // optional: a streak from the muzzle along each shot
  fo::ObjectRef weaponMesh;     // the visible model; its clip player plays the gun clips
  fo::Ref<fo::ClipPlayer> AnimationComponent;        // on this object: the sprint clips
  fo::Ref<fo::ClipPlayer> WeaponAnimationComponent;  // on weaponMesh
  fo::Ref<fo::ClipPlayer> CameraAnimationComponent;  // on the main camera

  // --- Identity, ammunition and ballistics.
  bool haveWeapon = false;
  int weaponNumber = 0;      // 5, 6 and 7 use the camera clip "CameraReloadAK47"
  int ammo = 150;            // reserve outside the clip
  int bulletsPerClip = 30;   // replaced by the magazine size at set-up
  int bulletsToReload = 50;  // per reload step; = bulletsPerClip is a magazine reload
  int maxAmmo = 999;
  int damage = 10;           // to the package's damage receivers
  int force = 200;           // push on a hit rigid body
  float range = 100;         // shot rays and the aim probe
  float fireRate = 0.097f;   // seconds between shots, > 0
  fo::Ref<fo::Text> leftBulletText;   // optional clip counter
  fo::Ref<fo::Text> leftBulletText1;  // second counter, given the same text
  int projectileCount = 1;   // rays per shot

  // --- Fire mode: semi-automatic if semiAuto, burst if only burstFire,
  // automatic if neither.
  bool fireModeSelectable = false;
  bool semiAuto = false;
  bool burstFire = false;
  bool burstAndAuto = false;  // the mode cycle includes burst
  int burstShots = 3;
  bool silentShots = false;
  bool fireableUnderwater = true;
  bool isSNiperGun = false;
  bool unarmed = false;           // the empty hands
  float meleeSwingDelay = 0;      // > 0: a melee weapon; seconds from swing to hit test
  float shootStartTime = -16;     // time of the last shot
  fo::Ref<fo::Slider> enemy;

  fo::ObjectRef ammoGuiObj;  // the ammo display the weapon rack instantiated

  // --- Read by the first-person package.
  bool showAimingCrosshair = true;
  bool droppable = true;
  bool addsToTotalWeaps = true;
  bool dropWillDupe = false;
  float weaponUnzoomXPosition = -0.02f, weaponUnzoomYPosition = 0.0127f, weaponUnzoomZPosition = 0;
  float weaponZoomXPosition = -0.07f, weaponZoomYPosition = 0.032f, weaponZoomZPosition = 0;
  float weaponSprintXPosition = 0.075f, weaponSprintYPosition = 0.0075f, weaponSprintZPosition = 0;
  bool canZoom = true;
  float zoomFOV = 55;  // aiming field of view; the zoom sliders rewrite it
  float zoomSensitivity = 0.3f;
  float swayAmountUnzoomed = 1, swayAmountZoomed = 1;
  bool PistolSprintAnim = false;  // pistol handling
  float sprintBobAmountX = 1, sprintBobAmountY = 1, walkBobAmountX = 1, walkBobAmountY = 1;
  float proneBobAmountX = 1, proneBobAmountY = 1;
  fo::Vec3 gunAnglesTarget{0, 0, 0};  // target local rotation, Euler degrees
  fo::Vec3 gunAngles{0, 0, 0};

  // --- Run-time state, reload and timing.
  bool shooting = false;        // a shot less than 0.2 s ago
  bool sprintAnimState = false; // the sprint clip is playing forward
  bool sprintState = false;     // the gun is ready
  float fireAnimSpeed = 1;
  int bulletMask = 0;           // layer bits hit by shots and the aim probe
  int bulletsLeft = 0;          // rounds in the clip
  int bulletsReloaded = 0;      // by the current shell-by-shell reload
  float reloadTime = 1.75f;     // per step for shell-by-shell
  bool reloadState = false;
  float reloadAnimSpeed = 1.15f;
  float shellRldAnimSpeed = 0.7f;
  float readyAnimSpeed = 1;
  float readyTime = 0.6f;       // after drawing before the gun may fire
  float reloadLastTime = 1.2f;  // the closing step of a shell-by-shell reload
  float reloadLastStartTime = 0;
  bool lastReload = false;      // the closing step runs: no firing

  // --- Muzzle, smoke and tracers.
  fo::ObjectRef muzzleFlash;  // the flash quad; may be absent on melee guns and the empty hands
  fo::Color muzzleFlashColor{1, 1, 1, 0};
  fo::ObjectRef muzzleLightObj;  // optional
  float muzzleLightDelay = 0.1f;
  float muzzleLightReduction = 100;  // intensity per second
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  fo::ObjectRef barrelSmokePos;
  float muzzleSmokeAlpha = 0.25f;
  bool useTracers = true;

  // --- Spread and recoil.
  float shotSpread = 0;
  fo::Quat kickRotation{1, 0, 0, 0};  // the camera rotation the last kick aimed at
  float kickUp = 7, kickSide = 2;
  float kickBackAmtUnzoom = -0.025f, kickBackAmtZoom = -0.0175f;
  bool useViewClimb = false;
  float viewClimbUp = 1, viewClimbSide = 1, viewClimbRight = 0.75f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float viewKickIncrease = 1.75f;
  float aimDirRecoilIncrease = 2;

  // --- Spent shells.
  fo::TemplateRef shellPrefabRB;    // optional physical shell
  fo::TemplateRef shellPrefabMesh;  // optional mesh that follows it
  fo::Vec3 shellEjectDirection{0, 0, 0};
  fo::ObjectRef shellEjectPosition;
  fo::ObjectRef shellEjectPositionZoom;  // optional
  fo::Vec3 shellScale{1, 1, 1};
  float shellEjectDelay = 0;
  float shellForce = 0.2f;
  float shellUp = 0.75f, shellSide = 1, shellForward = 0.1f;
  float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
  int shellDuration = 5;  // seconds

  // --- Audio, tallies and class-wide state.
  fo::Ref<fo::AudioSource> otherfx;  // reload, ready, empty-click and fire-mode sounds
  fo::SoundRef fireSnd;
  std::vector<fo::SoundRef> silencerSounds;  // silencers 1, 2, 3
  fo::SoundRef reloadSnd, reloadLastSnd, noammoSnd, readySnd;
  static inline fo::Ref<WeaponBehavior> instance;  // the gun that set itself up last
  int levelscore = 0;
  int Add = 0, counter = 0;  // kills by this gun since its set-up
  static inline int DieCount = 0;  // kills in the level

  static void describe(fo::TypeBuilder<WeaponBehavior>& t);
  void onEnable() override;
  void onStart() override;  // the set-up
  void onTick() override;
  void onPhysicsTick() override;

  void SetBulletsNumber() override;
  bool isSniperGun() const override { return isSNiperGun; }
  fo::GunSight sight() const override;
  void complete();

 private:
  // The loadout tables.
  static int magazineSize(int level);  // 0 for a level outside the table
  fo::SoundRef shotSound() const;
  void applyMagazineSize();
  void refreshReferences();
  void draw();
  std::string clipCounterText() const;  // "37/40": clip count over clip size
  void writeClipText();

  // Ticks and fire input.
  float now() const;
  bool isMelee() const { return meleeSwingDelay != 0; }
  bool isMagazineGun() const { return bulletsPerClip == bulletsToReload; }
  const char* sprintClipName() const { return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting"; }
  bool sprintClipUp() const;  // the sprint clip is below 0.35 of its length
  void feedAmmoDisplays();
  const char* fireModeName() const;  // as the HUD shows it: "SINGLE", "BURST", "FULL AUTO"
  bool castRay(fo::Vec3 origin, fo::Vec3 direction, fo::RayHit& hit, float length, uint32_t mask) const;
  void aimProbe();
  void fireInput();
  void burstProgression();
  void emptyClick();
  void fireModeButton();
  void playClick();
  void Fire();
  fo::Routine FireOneShot();
  void swingMelee();

  // Hits.
  void HitObject(const fo::RayHit& hit, fo::Vec3 direction);
  void layerDamage(const fo::RayHit& hit, fo::Vec3 direction);
  void regionDamage(const fo::RayHit& hit);
  void killConsequences(fo::Object& hitObject, const char* bannerTrigger);

  // Recoil, spread, flash and shells.
  float growthFactor(float divisor) const;
  fo::Vec3 SprayDirection();
  void WeaponKick();
  void spawnTracer(fo::Vec3 to);
  void MuzzFlash();
  void fadeMuzzle();
  fo::Routine SpawnShell();

  // Reload.
  void reloadRequest();
  void reloadBookkeeping();
  void interruptReload();
  void completeReloadNow();
  fo::Routine Reload(bool firstStep);
  void loadShell();
  const char* magazineCameraClip() const;

  // Pose.
  void readyState();
  void makeReady();
  void sprintClip();
  void dampGunAngles();

  fo::RayMemo aimMemo_;  // the aim's last answer, given again while it holds

  // --- Fire-mode latches.
  int hitCount = 0;
  bool fireModeState = false;
  bool semiState = false;
  bool burstState = false;
  int burstShotsFired = 0;
  bool burstHold = false;
  bool waterFireState = false;
  bool swingSide = false;

  // --- Cached references.
  fo::Ref<fo::AmmoDisplay> ammoDisplay_;                 // the one on ammoGuiObj
  std::string fedText_;                                  // the clip counter last fed to them, of
  int fedBullets_ = -1, fedClipSize_ = -1;               // these counts; none yet
  std::vector<fo::Ref<fo::AmmoDisplay>> ammoDisplays_;  // on it and its children
  fo::Transform* myTransform = nullptr;
  fo::ObjectRef mainCamTransform;  // the main camera's object
  fo::Ref<fo::Walker> walker_;
  fo::Ref<fo::WeaponRack> rack_;
  fo::Ref<fo::SightController> sight_;
  fo::Ref<fo::PlayerController> player_;
  fo::Ref<InputControl> InputComponent;
  fo::Ref<fo::LookController> look_;
  fo::Ref<fo::ImpactEffects> impacts_;  // the player's hit marks, may be absent

  // --- Run-time state.
  bool canShoot = true;
  float recoveryTime = 0;
  float horizontal = 0, vertical = 0;
  uint32_t liquidMask = 0;
  int bulletsNeeded = 0;
  float reloadStartTime = 0;
  bool sprintReloadState = false;
  float reloadEndTime = 0;
  float recoveryTimeAmt = 0;
  float startTime = 0;
  bool cantFireState = false;
  fo::Vec3 gunAngleVel{0, 0, 0};
  fo::Quat gunRotationWritten_{1, 0, 0, 0};  // what dampGunAngles last turned the gun to
  bool gunAnglesWritten_ = false;

  // --- Muzzle.
  float muzzleFlashReduction = 6.5f;  // flash alpha per second
  fo::Ref<fo::MeshRenderer> muzzleRendererComponent;
  fo::Ref<fo::Light> muzzleLightComponent;
  int bulletsJustFired = 0;  // shots of the current string
  int shotsSinceTracer = 0;  // the graphics quality draws one tracer in so many shots
  bool emitBarrelSmoke = false;
  float barrelSmokeTime = 0;
  fo::Color muzzleSmokeColor{1, 1, 1, 1};

  // --- Spread and recoil of the last shot.
  float shotSpreadAmt = 0;
  float kickUpAmt = 0, kickSideAmt = 0;

  // --- Shells.
  fo::ObjectRef shell, shell2;
  fo::ObjectRef shellEjectPos;

  // --- Audio and tallies.
  std::vector<fo::Ref<fo::AudioSource>> aSources;
  fo::Ref<fo::AudioSource> firefx;
  fo::Ref<fo::CapsuleCollider> capsule;
  fo::ObjectRef temp;  // the enemy health label the aim probe showed last

  // Tests read the latches and the shot benchmark calls Fire() through it.
  friend class WeaponBehaviorProbe;
};

}  // namespace game
