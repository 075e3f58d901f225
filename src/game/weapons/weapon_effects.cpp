// Per-shot effects: the spread of each projectile, the view kick and climb,
// the muzzle flash and light with their fade, and the spent shells.
#include <algorithm>
#include <cmath>

#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/shell_ejector.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/tracer.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_quality.h"

namespace game {

namespace {
// Turns the state of the current shot into spread, camera kick, flash, tracer and spent shell.
// Fire() starts the flash and the shell routine, then raises bulletsJustFired and stamps
// shootStartTime; the count drives the growth of spread and climb, and the stamp times the muzzle
// light. onTick() runs the fade ahead of fire input, and the physics tick clears the count after a
// pause in firing.
constexpr float kLightIntensity = 8;
constexpr float kKickBlend = 0.1f;  // share of the way to the kick target the camera moves at once
}  // namespace

// Raises the number of shots past the threshold, plus one, to the power 1.2 / divisor, so a larger
// divisor grows more slowly. Callers must first check bulletsJustFired > shotsBeforeRecoil: that
// keeps the base at 2 or more, while a negative base with a fractional power gives NaN. With a
// threshold of 4, the sixth shot and divisor 2 give 3^0.6, about 1.93.
float WeaponBehavior::growthFactor(float divisor) const {
  return std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f / divisor);
}

fo::Vec3 WeaponBehavior::SprayDirection() {
  const bool selectedSemi = fireModeSelectable && semiAuto;
  float base = 0;
  // Semi-automatic tightens the spread only on guns with selectable modes. A spread of 0.06, aimed
  // in selected semi and crouched, becomes 0.06 / 5 * 0.75 = 0.009.
  if (player_->zoomed && !isMelee()) base = selectedSemi ? shotSpread / 5 : shotSpread / 3;
  else base = selectedSemi ? shotSpread * 0.5f : shotSpread;
  shotSpreadAmt = base * (walker_->crouched ? 0.75f : 1.0f);

  float g = 1;
  if (useRecoilIncrease) g = bulletsJustFired > shotsBeforeRecoil ? growthFactor(aimDirRecoilIncrease) : 1.2f;
  fo::Random& rnd = fo::random();
  const float x = g * shotSpreadAmt * (1 - 2 * rnd.value());
  const float y = g * shotSpreadAmt * (1 - 2 * rnd.value());
  // x and y are offsets at one unit ahead, so 0.1 turns the ray by about 5.7 degrees. The vector
  // is slightly longer than one unit.
  return myTransform->transformDirection({x, y, 1});
}

void WeaponBehavior::WeaponKick() {
  const fo::Walker& w = *walker_;
  if ((player_->zoomed || w.prone) && !isMelee()) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
  } else {
    // Default kickUp of 7 becomes 12.25 here, or 19.25 when moving crouched; aimed or prone it
    // stays 7, except for melee weapons.
    const float m = w.crouched && (horizontal != 0 || vertical != 0) ? 2.75f : 1.75f;
    kickUpAmt = kickUp * m;
    kickSideAmt = kickSide * m;
  }
  fo::Random& rnd = fo::random();
  const float side = rnd.range(-2 * kickSideAmt, 2 * kickSideAmt);
  const float up = rnd.range(1.5f * kickUpAmt, 2 * kickUpAmt);

  // A smaller pitch looks higher: the target lies `up` above the view.
  fo::Transform& cam = mainCamTransform->transform();
  const fo::Vec3 e = cam.localEulerAngles();
  kickRotation = fo::math::fromEuler({e.x - up, e.y - side, e.z});
  // Only a tenth of the turn happens here: with kickUpAmt 7 the target is 10.5 to 14 degrees up,
  // so the view rises about 1 to 1.4.
  cam.setLocalRotation(fo::math::slerp(cam.localRotation(), kickRotation, kKickBlend));
  sight_->KickBack();

  if (!useViewClimb || !look_) return;
  float c = 1;
  if (useRecoilIncrease) {
    if (bulletsJustFired > shotsBeforeRecoil && !w.prone) c = growthFactor(viewKickIncrease);
    else c = w.prone ? 0.5f : 1.2f;
  }
  // With recoil increase on, c / 6 starts at 0.2, so the climb begins well below the plain one.
  if (viewClimbUp > 0) look_->recoilY += up * 0.125f * viewClimbUp * (useRecoilIncrease ? c / 6 : 1);
  // viewClimbRight is a steady bias outside the random part: with side between -4 and 4 and
  // default climbs, the sum runs from -0.25 to 1.75.
  if (viewClimbSide > 0 || viewClimbRight > 0)
    look_->recoilX += (viewClimbRight + side * 0.25f * viewClimbSide) * (useRecoilIncrease ? c * 0.5f : 1);
}

void WeaponBehavior::MuzzFlash() {
  if (!muzzleFlash || !muzzleRendererComponent) return;
  const bool underwater = walker_->holdingBreath;
  if (!underwater && muzzleLightComponent) {
    muzzleLightComponent->setEnabled(true);
    muzzleLightComponent->intensity = kLightIntensity;
  }
  const fo::Color water = rack_->waterMuzzleFlashColor;
  fo::Random& rnd = fo::random();
  muzzleFlashColor = underwater ? fo::Color{water.r, water.g, water.b, 0} : fo::Color{1, 1, 1, 0};
  muzzleFlashColor.a = rnd.range(0.4f, 0.5f);
  muzzleRendererComponent->setColor("_TintColor", muzzleFlashColor);
  muzzleFlash->transform().setLocalRotation(fo::math::angleAxis(rnd.value() * 360, fo::math::kForward));
  muzzleRendererComponent->setEnabled(true);
}

void WeaponBehavior::fadeMuzzle() {
  const float dt = engine().delta();
  if (muzzleFlash && muzzleRendererComponent && muzzleRendererComponent->enabled()) {
    if (muzzleFlashColor.a > 0) {
      // From 0.5 alpha at 6.5 per second the flash lasts about 0.08 seconds; the quad is switched
      // off on the call after alpha runs out.
      muzzleFlashColor.a -= muzzleFlashReduction * dt;
      muzzleRendererComponent->setColor("_TintColor", muzzleFlashColor);
    } else {
      muzzleRendererComponent->setEnabled(false);
    }
  }
  if (muzzleLightObj && muzzleLightComponent && muzzleLightComponent->enabled()) {
    fo::Light& light = *muzzleLightComponent;
    // The light holds for muzzleLightDelay after the latest shot, then by default falls from 8 at
    // 100 per second, gone in 0.08 seconds.
    if (light.intensity > 0 && now() - shootStartTime > muzzleLightDelay)
      light.intensity -= muzzleLightReduction * dt;
    if (light.intensity <= 0) light.setEnabled(false);
  }
}

void WeaponBehavior::spawnTracer(fo::Vec3 to) {
  if (!tracerEffect) return;
  // The counter rises after the test, so the first shot draws a tracer; at one in three, shots 1,
  // 4 and 7 do. The max keeps the divisor above zero.
  if (shotsSinceTracer++ % std::max(fo::RenderQuality::current.tracerEvery, 1) != 0) return;
  // From the muzzle, not the eye, so the streak is seen leaving the gun.
  const fo::Object* muzzle = muzzleFlash.get();
  const fo::Vec3 from = muzzle ? muzzle->transform().position() : mainCamTransform->transform().position();
  fo::Object* streak = engine().instantiate(tracerEffect, from, fo::math::identity());
  if (!streak) return;
  if (auto* t = streak->getComponent<fo::Tracer>()) t->aimAt(to);
}

fo::Routine WeaponBehavior::SpawnShell() {
  if (shellEjectDelay > 0) co_await fo::wait(shellEjectDelay);
  fo::Object* zoomPoint = shellEjectPositionZoom.get();
  // Chosen after the delay, so the zoom state at ejection decides, not the one at the shot.
  shellEjectPos = zoomPoint && player_->zoomed ? zoomPoint : shellEjectPosition.get();
  if (!shellEjectPos) co_return;
  const fo::Transform& at = shellEjectPos->transform();
  fo::Engine& e = engine();
  fo::Object* body = e.instantiate(shellPrefabRB, at.position(), at.rotation());
  fo::Object* mesh = e.instantiate(shellPrefabMesh, at.position(), at.rotation());
  shell = body;
  shell2 = mesh;
  if (!body || !mesh) co_return;
  mesh->transform().setLocalScale(shellScale);

  fo::Random& rnd = fo::random();
  const float r1 = rnd.value(), r2 = rnd.value(), r3 = rnd.value();
  shellEjectDirection = {shellSide * (0.7f + 0.4f * r1), shellUp * (0.6f + 0.5f * r2),
                         shellForward * (0.4f + 0.2f * r3)};
  if (auto* rb = body->getComponent<fo::RigidBody>())
    rb->addForce(myTransform->transformDirection(shellEjectDirection) * shellForce, fo::ForceMode::Impulse);

  if (auto* ejector = body->getComponent<fo::ShellEjector>()) {
    ejector->playerObj = playerObj;
    // playerObj is used without a test, so it must be set before a shell with an ejector spawns.
    ejector->playerRigidbody = playerObj->getComponent<fo::RigidBody>();
    ejector->shellRigidbody = body->getComponent<fo::RigidBody>();
    ejector->playerController = player_;
    ejector->shellMesh = mesh;
    ejector->gunObj = &object();
    ejector->shellRotateUp = shellRotateUp;
    ejector->shellRotateSide = shellRotateSide;
    ejector->shellDuration = static_cast<float>(shellDuration);
  }
  fo::Object* parent = shellEjectPosition ? shellEjectPosition->parent() : nullptr;
  body->setParent(parent);
  mesh->setParent(parent);
}

}  // namespace game
