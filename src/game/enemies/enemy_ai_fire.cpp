// The soldier's shot step. Open-fire orders schedule one call per frame, so
// about one call runs per frame; each uses up one frame time of the
// countdown, and a shot leaves whenever kShotInterval of it is used up.
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/shot_indicator.h"
#include "platform/engine/engine.h"
#include "platform/fps/shell_ejector.h"
#include "platform/render/particle_system.h"

namespace game {

void EnemyAIManager::InstantiateBullets() {
  fo::Engine& e = engine();
  waitTime -= e.delta();
  if (waitTime > 0) return;
  waitTime = kShotInterval;
  if (fo::Object* m = muzzle.get())
    if (auto* flash = m->getComponent<fo::ParticleSystem>()) flash->play();
  if (bullets && shootPoint) e.instantiate(bullets, shootPoint->transform().position(), fo::math::identity());
  if (fo::AudioSource* shot = gunfire.get()) shot->playOneShot(shot->clip);
  if (ShotIndicator* hud = ShotIndicator::in(e)) hud->showIndicator(object());
  if (lookAtPoint) transform().turnToward(lookAtPoint->transform().position());
  --currentBullets;
  if (bulletShell) ejectShell();
}

void EnemyAIManager::ejectShell() {
  fo::Engine& e = engine();
  const fo::Transform& at = shellPoint ? shellPoint->transform() : transform();
  fo::Object* shell = e.instantiate(bulletShell, at.position(), at.rotation());
  if (!shell) return;
  // A shell is gone in well under a second; a rigid body each (some 1600
  // alive with 100 soldiers firing) cost more than the soldiers' own code,
  // so the ejector flies it. Its throw is given in the gun's frame: out to
  // the soldier's right and up, whichever way he faces.
  if (auto* ejector = shell->getComponent<fo::ShellEjector>()) {
    ejector->velocity = at.rotation() * ejector->velocity;
    ejector->gunObj = shellPoint ? shellPoint.get() : &object();
    return;  // it removes the shell itself
  }
  e.destroy(shell, kShellLife);
}

}  // namespace game
