// The soldier's shot step. Open-fire orders schedule one call per frame, so
// about one call runs per frame; each uses up one frame time of the
// countdown, and a shot leaves whenever kShotInterval of it is used up.
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/shot_indicator.h"
#include "platform/engine/engine.h"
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
  if (auto* hud = dynamic_cast<ShotIndicator*>(shotIndicator_.get())) hud->showIndicator(object());
  if (lookAtPoint) transform().lookAt(lookAtPoint->transform().position());
  --currentBullets;
  if (bulletShell)
    if (fo::Object* shell = e.instantiate(bulletShell, transform().position(), fo::math::identity()))
      e.destroy(shell, kShellLife);
}

}  // namespace game
