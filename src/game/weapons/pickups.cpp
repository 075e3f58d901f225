/*
 * Grants what the player walks over and runs the small random or delayed model displays. A touch
 * goes through onTriggerEnter, which plays the rack's effect, hands over to the method for one
 * kind and then destroys the pickup. Guns go through the level's switcher, bullets and scopes to
 * the gun in the rack's current slot, and health to both the player's controller and the HUD. A
 * scope pickup relies on the RandomEnableGunForPickUp beside it having drawn its number at start.
 */
#include "game/weapons/pickups.h"

#include <algorithm>

#include "game/controls/input_control.h"
#include "game/flow/gamecontroller.h"
#include "game/weapons/game_play.h"
#include "game/weapons/weapon_behavior.h"
#include "game/weapons/zoom_set_on_gun.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"

namespace game {

namespace {

// Prefers the rack the switcher works with, so that pickups and gun switches act on the same guns;
// the scene search is the fallback.
fo::WeaponRack* levelRack(fo::Engine& e) {
  if (game_play* gp = game_play::ins.get())
    if (fo::WeaponRack* r = gp->rack()) return r;
  return e.findComponent<fo::WeaponRack>();
}

// The object of the gun in hand, or nullptr.
fo::Object* currentGunObject(fo::Engine& e) {
  fo::WeaponRack* r = levelRack(e);
  if (!r) return nullptr;
  const int slot = r->currentWeapon;
  if (slot < 0 || slot >= static_cast<int>(r->weaponOrder.size())) return nullptr;
  return r->weaponOrder[static_cast<size_t>(slot)].get();
}

WeaponBehavior* currentGun(fo::Engine& e) {
  if (fo::Object* o = currentGunObject(e))
    if (auto* w = o->getComponent<WeaponBehavior>()) return w;
  return nullptr;
}

// Every pickup is heard: the rack's effect plays its sound.
fo::Need pickupEffect() {
  fo::Need n = fo::need<fo::WeaponRack>("the pickup effect and its sound").inScene();
  n.lacking = [](const fo::Component& c) {
    return static_cast<const fo::WeaponRack&>(c).pickupSound ? std::string() : "its pickupSound is empty";
  };
  return n;
}

}  // namespace

void showPickupBanner(const std::string& message, int picture) {
  gamecontroller* gc = gamecontroller::instance.get();
  if (!gc) return;
  if (gc->animPickUp) gc->animPickUp->play("PickUpAnimation");
  if (gc->pickUpText) gc->pickUpText->setText(message);
  // A picture number outside the array keeps the picture shown before, while the animation and
  // text still change.
  if (gc->pickUpReplaedImage && picture >= 0 && picture < static_cast<int>(gc->pickUpImageArray.size()))
    gc->pickUpReplaedImage->setSprite(gc->pickUpImageArray[static_cast<size_t>(picture)]);
}

void PickWeaponFromGround::describe(fo::TypeBuilder<PickWeaponFromGround>& t) {
  t.name("PickWeaponFromGround")
      .field("weaponNumber", &PickWeaponFromGround::weaponNumber)
      .field("isWeapon", &PickWeaponFromGround::isWeapon)
      .field("isHealth", &PickWeaponFromGround::isHealth)
      .field("isGold", &PickWeaponFromGround::isGold)
      .field("isBullets", &PickWeaponFromGround::isBullets)
      .field("isCash", &PickWeaponFromGround::isCash)
      .needs(fo::needTrigger("the volume the player walks into"))
      .needs(pickupEffect())
      .needs(fo::need<game_play>("the level's guns a gun pickup gives").inScene().when(&PickWeaponFromGround::isWeapon))
      .needs(fo::need<RandomEnableGunForPickUp>("the scope it puts on the gun").when(&PickWeaponFromGround::isCash));
}

void PickWeaponFromGround::onTriggerEnter(fo::Collider& other) {
  fo::Object& who = other.object();
  // The destroyed test keeps a used pickup from granting again when a further contact arrives.
  if (!who.compareTag("Player") || object().destroyed()) return;
  if (fo::WeaponRack* r = levelRack(engine())) r->PlayPickupEffect();
  // The first flag set in this order wins: a pickup marked both isWeapon and isHealth gives only
  // the gun.
  if (isWeapon)
    pickWeapon();
  else if (isHealth)
    pickHealth(who);
  else if (isCash)
    pickScope();
  else if (isBullets)
    pickBullets();
  // Gold grants nothing beyond the effect. Every pickup touched is used up,
  // even one that had nothing to give.
  engine().destroy(&object());
}

void PickWeaponFromGround::pickWeapon() {
  showPickupBanner("Weapon Picked Up", kWeaponPicture);
  game_play* gp = game_play::ins.get();
  if (!gp) return;
  if (weaponNumber < 0 || weaponNumber >= static_cast<int>(gp->weapon_.size())) {
    fo::log::error("PickWeaponFromGround at ", object().path(), ": weaponNumber ", weaponNumber,
                   " is outside game_play.weapon_ (", gp->weapon_.size(), " entries); no gun given");
    return;
  }
  const fo::ObjectRef gun = gp->weapon_[static_cast<size_t>(weaponNumber)];
  gp->weapon.push_back(gun);
  // Append, count and select must stay in this order, because SetGunNumber selects
  // totalUnlockedGuns + 1. After a start with ten added guns and one empty-hands entry, the new
  // gun lands at index 12, the count becomes 11 and position 12 is selected.
  if (fo::WeaponRack* r = gp->rack()) {
    r->weaponOrder.push_back(gun);
    ++gp->totalUnlockedGuns;
    gp->SetGunNumber();
  }
}

void PickWeaponFromGround::pickHealth(fo::Object& player) {
  showPickupBanner("Health Picked Up", kHealthPicture);
  fo::PlayerController* pc = player.getComponentInParent<fo::PlayerController>();
  if (!pc) pc = engine().findComponent<fo::PlayerController>();
  fo::DamageIndicator* hud = engine().findComponent<fo::DamageIndicator>();
  // The HUD's number decides; a level without the HUD goes by the hit points.
  const float shown = hud ? hud->healthValue : pc ? pc->hitPoints : kFullHealth;
  // With neither HUD nor controller, shown is kFullHealth, so this also ends the call when there
  // is nothing to heal.
  if (shown >= kFullHealth) return;
  if (pc) pc->hitPoints = std::min(pc->hitPoints + kHealthGain, kFullHealth);
  if (hud) {
    // From 60 the number goes to 89, and from 80 it stops at 100 instead of 109. The bar's step of
    // 0.29 is the same 29 points as a share of 100.
    hud->healthValue = std::min(hud->healthValue + kHealthGain, kFullHealth);
    if (fo::Image* bar = hud->healthBar.get()) bar->setFillAmount(bar->fillAmount() + kHealthBarGain);
  }
}

void PickWeaponFromGround::pickScope() {
  const auto* scope = object().getComponent<RandomEnableGunForPickUp>();
  fo::Object* gun = currentGunObject(engine());
  if (!scope || !gun) return;
  // The number passed on is the one that picked the model on display, so the gun gets the scope
  // the player saw.
  if (auto* z = gun->getComponentInChildren<ZoomSetOnGun>(true)) z->EnableScopeOnPickUp(scope->scopeNumber);
}

void PickWeaponFromGround::pickBullets() {
  // Bullets touched during a reload are lost with the pickup.
  if (InputControl* in = InputControl::ins.get(); in && in->reloadPress) return;
  showPickupBanner("Bullets Picked Up", kBulletsPicture);
  if (WeaponBehavior* w = currentGun(engine())) {
    w->bulletsPerClip += kBulletsGain;
    w->SetBulletsNumber();
  }
}

// --- Display helpers

void RandomEnableGunForPickUp::describe(fo::TypeBuilder<RandomEnableGunForPickUp>& t) {
  t.name("RandomEnableGunForPickUp")
      .field("guns", &RandomEnableGunForPickUp::guns)
      .field("scopeNumber", &RandomEnableGunForPickUp::scopeNumber);
}

void RandomEnableGunForPickUp::onStart() {
  if (guns.empty()) return;
  // Both ends of the range can be drawn, so three models give 0, 1 or 2; the return above keeps an
  // empty list from asking for 0 to -1.
  scopeNumber = fo::random().range(0, static_cast<int>(guns.size()) - 1);
  if (fo::Object* o = guns[static_cast<size_t>(scopeNumber)].get()) o->setActive(true);
}

void RandomGunsOnOff::describe(fo::TypeBuilder<RandomGunsOnOff>& t) {
  t.name("RandomGunsOnOff").field("guns", &RandomGunsOnOff::guns);
}

void RandomGunsOnOff::onEnable() {
  // Draws from six whatever the list holds: with four models, a draw of 4 or 5 shows nothing new.
  const int r = fo::random().range(0, kModels - 1);
  if (r < static_cast<int>(guns.size()))
    if (fo::Object* o = guns[static_cast<size_t>(r)].get()) o->setActive(true);
}

void EnableGunsAfterSOmeTime::describe(fo::TypeBuilder<EnableGunsAfterSOmeTime>& t) {
  t.name("EnableGunsAfterSOmeTime")
      .field("objes", &EnableGunsAfterSOmeTime::objes)
      .field("timerForOn", &EnableGunsAfterSOmeTime::timerForOn)
      .op("CheckForOn", &EnableGunsAfterSOmeTime::CheckForOn);
}

// The string must match the op name registered in describe.
void EnableGunsAfterSOmeTime::onStart() { schedule("CheckForOn", timerForOn); }

void EnableGunsAfterSOmeTime::CheckForOn() {
  if (objes) objes->setActive(true);
}

}  // namespace game
