// The routine "FireOneShot": the shot sound, the swing or the kick, and the
// rays of every projectile, resolved before the routine ends.
#include <algorithm>

#include "game/weapons/gun_media.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/fps/walker.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace game {

namespace {
constexpr float kTracerReach = 300;  // metres a streak into the open sky flies
}  // namespace

void WeaponBehavior::swingMelee() {
  // Swings alternate sides.
  const bool right = swingSide;
  gun_media::restart(CameraAnimationComponent, right ? "CameraMeleeSwingRight" : "CameraMeleeSwingLeft",
                     right ? 1.7f : 1.6f, 0.35f);
  gun_media::restart(WeaponAnimationComponent, right ? "MeleeSwingRight" : "MeleeSwingLeft", fireAnimSpeed,
                     0.1f);
  swingSide = !right;
}

fo::Routine WeaponBehavior::FireOneShot() {
  if (!canShoot) co_return;
  if (firefx) {
    firefx->pitch = engine().timeScale();
    firefx->spatialBlend = 0;
    firefx->panStereo = 0;
    gun_media::playOnce(*firefx, firefx->clip, 0.3f);
  }
  if (isMelee()) {
    // A swing spends no round and gives no kick; it hits when the blow lands.
    swingMelee();
    co_await fo::wait(meleeSwingDelay);
  } else {
    gun_media::restart(WeaponAnimationComponent, "Fire", fireAnimSpeed, 0.35f);
    WeaponKick();
    --bulletsLeft;
    writeClipText();
    if (burstFire) ++burstShotsFired;
  }
  hitCount = 0;

  const uint32_t mask = static_cast<uint32_t>(bulletMask);
  for (int i = 0; i < projectileCount; ++i) {
    const fo::Vec3 direction = SprayDirection();
    const fo::Vec3 origin = mainCamTransform->transform().position();
    fo::RayHit hit;
    if (isMelee()) {
      // The reach grows with a taller player.
      const float reach = range + range * walker_->playerHeightMod * 0.5f;
      const float radius = capsule ? capsule->radius / 3 : 0;
      fo::PhysicsSystem* world = fo::PhysicsSystem::of(engine());
      if ((world && world->sphereCast(origin, radius, direction, hit, reach, mask)) ||
          castRay(origin, direction, hit, range, mask))
        HitObject(hit, direction);
      continue;
    }
    const bool struck = castRay(origin, direction, hit, range, mask);
    // One streak a shot: a shotgun's pellets would fill the view.
    if (i == 0) spawnTracer(struck ? hit.point : origin + direction * std::min(range, kTracerReach));
    if (!struck) continue;
    HitObject(hit, direction);
    // A shot into water also reaches what lies below the surface.
    fo::RayHit below;
    if (hit.object->compareTag("Water") && castRay(hit.point, direction, below, range, liquidMask))
      HitObject(below, direction);
  }
}

}  // namespace game
