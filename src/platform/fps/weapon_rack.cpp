/*
 * Keeps one gun object of the ordered list active and changes it by a timed routine. Select
 * presses read in onTick() become a slot or a step, which goes to the scene's WeaponSwitcher if
 * there is one and otherwise through selectWeapon() to switchRoutine(). `currentWeapon` changes
 * halfway through the switch, and `switching` turns new requests away until the end. Gun lookups
 * go through the cache in gunAt().
 */
#include "platform/fps/weapon_rack.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_intent.h"
#include "platform/render/particle_system.h"

namespace fo {

void WeaponRack::describe(TypeBuilder<WeaponRack>& t) {
  t.name("WeaponRack")
      .field("weaponOrder", &WeaponRack::weaponOrder)
      .field("currentWeapon", &WeaponRack::currentWeapon)
      .field("switchTime", &WeaponRack::switchTime)
      .field("player", &WeaponRack::player)
      .field("pickupParticles", &WeaponRack::pickupParticles)
      .field("pickupSound", &WeaponRack::pickupSound)
      .field("ammoDisplay", &WeaponRack::ammoDisplay)
      .field("ammoGuiObjInstance", &WeaponRack::ammoGuiObjInstance)
      .field("waterMuzzleFlashColor", &WeaponRack::waterMuzzleFlashColor)
      .op("PlayPickupEffect", &WeaponRack::PlayPickupEffect)
      .op("SelectNextWeapon", &WeaponRack::SelectNextWeapon)
      // The gun in hand plays through these: the shot on the first, its
      // reload, draw, empty and fire-mode clicks on the second.
      .needs(need<AudioSource>("the gun's fire sound, then its other sounds").count(2));
}

void WeaponRack::onStart() {
  if (player) intent_ = player->getComponent<PlayerIntent>();
  if (ammoDisplay)
    ammoGuiObjInstance = engine().instantiate(ammoDisplay, Vec3{0, 0, 0}, math::identity());
  showOnly(currentWeapon);
}

GunHooks* WeaponRack::gunAt(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
  Object* o = weaponOrder[static_cast<size_t>(slot)].get();
  if (!o) return nullptr;
  // A change in the list's length empties the whole cache; a changed object within the same length
  // is caught by the comparison below.
  if (found_.size() != weaponOrder.size()) found_.assign(weaponOrder.size(), {});
  FoundGun& f = found_[static_cast<size_t>(slot)];
  // `hooks` is a raw pointer, so it is handed out only while the component Ref beside it shows
  // that the gun still lives. A slot without a gun has no component and is looked up afresh on
  // each call.
  if (const Component* c = f.component.get(); c && !c->destroyed() && f.object.get() == o) return f.hooks;
  GunHooks* gun = o->getComponent<GunHooks>();
  f = {o, dynamic_cast<Component*>(gun), gun};
  return gun;
}

GunHooks* WeaponRack::currentGun() const { return gunAt(currentWeapon); }

// A slot outside the list leaves all the guns inactive.
void WeaponRack::showOnly(int slot) {
  for (size_t i = 0; i < weaponOrder.size(); ++i)
    if (Object* o = weaponOrder[i].get()) o->setActive(static_cast<int>(i) == slot);
}

void WeaponRack::selectWeapon(Component& runner, int slot) {
  if (switching || slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return;
  runner.startRoutine("SelectWeapon", switchRoutine(Ref<WeaponRack>(this), slot));
}

Routine WeaponRack::switchRoutine(Ref<WeaponRack> rack, int slot) {
  rack->switching = true;
  // Lower the gun in hand, then raise the new one.
  co_await wait(rack->switchTime * 0.5f);
  // The rack may be destroyed during a wait, so the Ref is tested again after each one before it
  // is used.
  if (!rack) co_return;
  // Set before currentGun(), which reads it. With a `switchTime` of 0.4 the swap comes after 0.2 s
  // and the next switch can start after 0.4 s.
  rack->currentWeapon = slot;
  rack->showOnly(slot);
  if (GunHooks* gun = rack->currentGun()) {
    gun->SetBulletsNumber();
    if (ZoomOverlay* zoom = rack->engine().findComponent<ZoomOverlay>(true))
      zoom->setSniper(gun->isSniperGun());
  }
  co_await wait(rack->switchTime * 0.5f);
  if (rack) rack->switching = false;
}

void WeaponRack::onTick() {
  const PlayerIntent* in = intent_.get();
  if (!in || weaponOrder.empty()) return;
  int step = 0, slot = -1;
  if (in->selectNextPress || in->mouseWheel > 0) step = 1;
  if (in->selectPrevPress || in->mouseWheel < 0) step = -1;
  // Keys 1..9 pick slots 1..9 (slot 0 is the empty hands), 0 picks slot 10.
  for (int k = 0; k <= 9; ++k)
    if (in->selectWeapPress(k)) slot = k == 0 ? 10 : k;
  if (step == 0 && slot < 0) return;
  // The scene's switcher gets the request as pressed, without the range and same-slot tests made
  // below.
  if (WeaponSwitcher* level = engine().findComponent<WeaponSwitcher>()) {
    if (slot >= 0) level->switchTo(slot);
    else level->switchBy(step);
    return;
  }
  const int n = static_cast<int>(weaponOrder.size());
  // A picked slot beats a step. Adding n keeps the step back from going negative: with 5 slots,
  // from slot 0 it gives (0 - 1 + 5) % 5 = 4.
  const int want = slot >= 0 ? slot : (currentWeapon + step + n) % n;
  if (want < n && want != currentWeapon) selectWeapon(*this, want);
}

void WeaponRack::SelectNextWeapon() {
  if (!weaponOrder.empty()) selectWeapon(*this, (currentWeapon + 1) % static_cast<int>(weaponOrder.size()));
}

void WeaponRack::PlayPickupEffect() {
  if (pickupParticles) pickupParticles->play();
  if (pickupSound) pickupSound->play();
}

}  // namespace fo
