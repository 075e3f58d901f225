// Set-up from the stored loadout, the references refreshed on every
// enabling, the draw, and the clip counter.
#include <algorithm>
#include <string>

#include "game/controls/camera_kick.h"
#include "game/controls/input_control.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/magzine_selection_script.h"
#include "game/menus/silencer_selection_script.h"
#include "game/weapons/gun_media.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/fps/ammo_display.h"
#include "platform/fps/impact_effects.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace game {

namespace {
constexpr int kWaterLayer = 18;          // water surfaces: the continued shot passes them
constexpr float kNoDrawAfterLoad = 2;    // seconds: guns put up by the level itself draw silently
}  // namespace

int WeaponBehavior::magazineSize(int level) {
  static constexpr int kSizes[] = {40, 50, 55, 60, 70};
  return level >= 0 && level < 5 ? kSizes[level] : 0;
}

void WeaponBehavior::applyMagazineSize() {
  // Every gun reloads whole magazines of the bought size; outside the table
  // the gun keeps its own counts.
  if (const int size = magazineSize(MagzineSelectionScript::howManyTimesUpgraded)) {
    bulletsPerClip = size;
    bulletsToReload = size;
  }
}

fo::SoundRef WeaponBehavior::shotSound() const {
  const int n = SilencerSelectionScript::silencerNumber;
  if (n < 1 || n > 3) return fireSnd;
  auto entry = [this](int i) {
    return i < static_cast<int>(silencerSounds.size()) ? silencerSounds[static_cast<size_t>(i)] : fo::SoundRef{};
  };
  if (fo::SoundRef s = entry(n - 1)) return s;
  // The third silencer came later than its sound in some gun data.
  if (n == 3 && entry(0)) return entry(0);
  return fireSnd;
}

std::string WeaponBehavior::clipCounterText() const {
  return std::to_string(bulletsLeft) + "/" + std::to_string(bulletsPerClip);
}

void WeaponBehavior::writeClipText() {
  if (!leftBulletText) return;
  const std::string text = clipCounterText();
  leftBulletText->setText(text);
  if (leftBulletText1) leftBulletText1->setText(text);
}

void WeaponBehavior::SetBulletsNumber() { writeClipText(); }

void WeaponBehavior::complete() {
  if (gamecontroller::total_ <= 0 && gamecontroller::instance) gamecontroller::instance->iswin = true;
}

void WeaponBehavior::refreshReferences() {
  myTransform = &transform();
  // The player's camera is the one the camera kick sits on: a cut-scene
  // camera drawn above it for a while is not the one the gun aims along.
  CameraKick* kick = engine().findComponent<CameraKick>();
  fo::Camera* cam = kick ? kick->object().getComponent<fo::Camera>() : fo::Camera::main(engine());
  mainCamTransform = cam ? &cam->object() : nullptr;
  if (cam) {
    if (kick) {
      playerObj = kick->playerObj;
      weaponObj = kick->weaponObj;
    }
    CameraAnimationComponent = cam->object().getComponent<fo::ClipPlayer>();
  }
  AnimationComponent = object().getComponent<fo::ClipPlayer>();
  WeaponAnimationComponent = weaponMesh ? weaponMesh->getComponent<fo::ClipPlayer>() : nullptr;

  fo::Object& player = *playerObj;
  player_ = player.getComponent<fo::PlayerController>();
  if (!playerController) playerController = player_;
  walker_ = player.getComponent<fo::Walker>();
  sight_ = player.getComponent<fo::SightController>();
  InputComponent = player.getComponent<InputControl>();
  look_ = player.getComponent<fo::LookController>();
  impacts_ = player.getComponent<fo::ImpactEffects>();
  capsule = player.getComponent<fo::CapsuleCollider>();
  rack_ = weaponObj->getComponent<fo::WeaponRack>();

  aSources.clear();
  for (fo::AudioSource* s : weaponObj->getComponents<fo::AudioSource>()) aSources.emplace_back(s);
  firefx = !aSources.empty() ? aSources[0] : nullptr;
  otherfx = aSources.size() > 1 ? aSources[1] : nullptr;
  if (firefx) firefx->clip = shotSound();
}

void WeaponBehavior::onEnable() {
  refreshReferences();
  if (!unarmed && engine().time().timeSinceLevelLoad() > kNoDrawAfterLoad && rack_->switching) draw();
}

void WeaponBehavior::draw() {
  stopRoutine("Reload");
  sight_->reloading = false;
  if (otherfx) {
    otherfx->volume = 1;
    otherfx->clip = readySnd;
    gun_media::playOnce(*otherfx, readySnd, 1);
  }
  startTime = now() - engine().delta();
  gunAngles = gunAnglesTarget;
  myTransform->setLocalEulerAngles(gunAngles);
  gun_media::setSpeed(WeaponAnimationComponent, "Ready", readyAnimSpeed);
  gun_media::crossFade(WeaponAnimationComponent, "Ready", 0.35f);
  // The view dips with the gun coming up.
  gun_media::restart(CameraAnimationComponent, "CameraSwitch", 1, 0.35f);
}

void WeaponBehavior::onStart() {
  applyMagazineSize();
  DieCount = 0;
  levelscore = Add = counter = 0;
  instance = this;
  refreshReferences();
  ammoGuiObj = rack_->ammoGuiObjInstance;
  ammoDisplay_ = nullptr;
  ammoDisplays_.clear();
  if (fo::Object* gui = ammoGuiObj.get()) {
    ammoDisplay_ = gui->getComponent<fo::AmmoDisplay>();
    for (fo::AmmoDisplay* d : gui->getComponentsInChildren<fo::AmmoDisplay>(true)) ammoDisplays_.emplace_back(d);
  }

  if (muzzleFlash) {
    muzzleRendererComponent = muzzleFlash->getComponent<fo::MeshRenderer>();
    if (muzzleLightObj) muzzleLightComponent = muzzleLightObj->getComponent<fo::Light>();
  }

  if (!unarmed) {
    if (isMelee()) {
      bulletsLeft = bulletsPerClip;
    } else {
      // A firearm without its flash is broken gun data: the ref throws and
      // the engine names the gun.
      muzzleRendererComponent->setEnabled(false);
      muzzleFlashColor = muzzleRendererComponent->getColor("_TintColor");
      if (muzzleLightComponent) muzzleLightComponent->setEnabled(false);
      bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
    }
    writeClipText();
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    liquidMask = static_cast<uint32_t>(bulletMask) & ~fo::physics::layerBit(kWaterLayer);
    shootStartTime = -1;
    shotSpreadAmt = shotSpread;
    gunAngles = gunAnglesTarget;
    myTransform->setLocalEulerAngles(gunAngles);

    gun_media::setSpeed(AnimationComponent, "RifleSprinting", -1.5f);
    if (PistolSprintAnim) gun_media::setSpeed(AnimationComponent, "PistolSprinting", -1.5f);
    // A melee weapon spends no rounds and never reloads: its model has
    // neither clip.
    if (!isMelee()) {
      gun_media::setSpeed(WeaponAnimationComponent, "Fire", fireAnimSpeed);
      gun_media::setSpeed(WeaponAnimationComponent, "Reload", reloadAnimSpeed);
    }
    gun_media::setSpeed(WeaponAnimationComponent, "Ready", readyAnimSpeed);
    if (!isMagazineGun()) gun_media::setSpeed(WeaponAnimationComponent, "Neutral", 1.5f);
    ammo = std::clamp(ammo, 0, std::max(maxAmmo, 0));
    bulletsToReload = std::clamp(bulletsToReload, 0, std::max(bulletsPerClip, 0));
  }

  applyMagazineSize();
  bulletsLeft = bulletsPerClip;
  writeClipText();
}

}  // namespace game
