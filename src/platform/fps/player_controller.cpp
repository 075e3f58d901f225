/*
 * Turns the frame's intent into aiming and use actions, and keeps the hit points. Damage from
 * either entry point ends in applyDamageFrom, which lowers the hit points, raises the hurt flash,
 * tells the listeners and, at zero, marks the player dead and schedules killed. onTick then fades
 * the flash, and the dead flag blocks aiming, use, healing and further damage.
 */
#include "platform/fps/player_controller.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/sight_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace fo {

void PlayerController::describe(TypeBuilder<PlayerController>& t) {
  t.name("PlayerController")
      .field("hitPoints", &PlayerController::hitPoints)
      .field("maximumHitPoints", &PlayerController::maximumHitPoints)
      .field("noParent", &PlayerController::noParent)
      .field("CrosshairGuiObjInstance", &PlayerController::CrosshairGuiObjInstance)
      .field("aimingReticle", &PlayerController::aimingReticle)
      .field("enemySelectedCrossHair", &PlayerController::enemySelectedCrossHair)
      .field("hurtFlash", &PlayerController::hurtFlash)
      .field("hurtStrength", &PlayerController::hurtStrength)
      .field("hurtFullAt", &PlayerController::hurtFullAt)
      .field("zombieHurtStrength", &PlayerController::zombieHurtStrength)
      .field("zombieMode", &PlayerController::zombieMode)
      .field("hurtFadeSpeed", &PlayerController::hurtFadeSpeed)
      .field("useRange", &PlayerController::useRange)
      .op("ApplyDamage", &PlayerController::ApplyDamage)
      .op("HealPlayer", &PlayerController::HealPlayer)
      .op("killed", &PlayerController::killed);
}

void PlayerController::onStart() {
  intent_ = object().getComponent<PlayerIntent>();
  sight_ = object().getComponent<SightController>();
  if (hurtFlash) hurtFlash->setAlpha(0);
}

void PlayerController::onTick() {
  const PlayerIntent* in = intent_.get();
  const bool reloading = sight_ && sight_->reloading;
  // A running reload refuses to start aiming but does not end it; the gun
  // ends aiming itself when its reload starts.
  const bool wantAim = in && in->zoomHold && !dead;
  // Acts on changes alone, so the overlay gets one call per switch. If zoom is held during a
  // reload, the mismatch remains and aiming starts on the first tick after the reload ends.
  if (wantAim != zoomed && (!wantAim || !reloading)) setZoomed(wantAim);

  const bool useHeld = in && in->useHold;
  // Fires on the tick the button goes down; holding it does not repeat the action.
  if (useHeld && !useWasHeld_ && !dead) useInFront();
  useWasHeld_ = useHeld;

  if (hurtFlash && hurtFlash->color().a > 0)
    hurtFlash->setAlpha(std::max(0.0f, hurtFlash->color().a - hurtFadeSpeed * engine().delta()));
}

void PlayerController::setZoomed(bool on) {
  zoomed = on;
  ZoomOverlay* overlay = engine().findComponent<ZoomOverlay>(true);
  if (!overlay) return;
  if (on) overlay->aimingStarted();
  else overlay->aimingEnded();
}

void PlayerController::useInFront() {
  const Camera* cam = Camera::main(engine());
  // Without a main camera the ray starts from the player object itself.
  const Transform& from = cam ? cam->transform() : transform();
  RayHit hit;
  if (physics::raycast(from.position(), from.forward(), hit, useRange) && hit.object)
    hit.object->call("PickUpItem");
}

void PlayerController::ApplyDamage(float amount) { applyDamageFrom(amount, nullptr); }

void PlayerController::applyDamageFrom(float amount, Object* sender) {
  if (dead || amount <= 0) return;
  hitPoints = std::max(0.0f, hitPoints - amount);
  if (hurtFlash) {
    const float full = zombieMode ? zombieHurtStrength : hurtStrength;
    // With hurtFullAt 2, a hit of 0.5 gives a share of 0.25, so hurtStrength 0.45 yields an alpha
    // of about 0.11. The floor on hurtFullAt prevents a division by zero.
    const float share = std::min(1.0f, amount / std::max(hurtFullAt, 1e-3f));
    // Taking the larger alpha keeps a small hit from dimming a stronger flash that is still
    // fading.
    hurtFlash->setAlpha(std::max(hurtFlash->color().a, full * share));
  }
  // Listeners run after the hit points drop but before dead is set, so on a fatal hit they see
  // zero hit points with dead still false.
  for (const Ref<Component>& l : listeners_)
    if (auto* d = dynamic_cast<DamageListener*>(l.get())) d->playerDamaged(amount, sender);
  if (hitPoints <= 0) {
    // Set before the delayed call, so hits landing during the 0.05 s wait return early and do not
    // schedule killed again.
    dead = true;
    if (zoomed) setZoomed(false);
    schedule("killed", 0.05f);
  }
}

void PlayerController::HealPlayer(float amount) {
  // A heal cannot revive the player between the fatal hit and killed.
  if (dead || amount <= 0) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void PlayerController::killed() {
  if (LevelFailSink* level = engine().findComponent<LevelFailSink>(true)) level->playerKilled();
}

void PlayerController::setCrosshairTexture(const std::string& sprite) {
  if (!CrosshairGuiObjInstance) return;
  if (Image* img = CrosshairGuiObjInstance->getComponent<Image>()) img->setSprite(sprite);
}

void PlayerController::addDamageListener(Component& listener) {
  // Expired references are dropped here, when a listener is added. Duplicates are kept, so a
  // component added twice is told of each hit twice.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const Ref<Component>& r) { return !r; }),
                   listeners_.end());
  listeners_.emplace_back(&listener);
}

}  // namespace fo
