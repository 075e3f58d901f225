/*
 * Drives an armed figure from its hit counter and its distance to the player. Hits raise
 * firstshoot through HealthManager, and the next onTick reads it to choose between idling, running
 * in, firing and dying. The choice is made afresh each frame, and the order of the tests decides
 * which behaviour wins.
 */
#include "game/setpieces/stag_ai.h"

#include "game/flow/gamecontroller.h"
#include "game/hunt/hunt_menu.h"
#include "game/setpieces/play_by_name.h"
#include "platform/engine/engine.h"
#include "platform/fps/player_controller.h"

namespace game {

void stag_AI::describe(fo::TypeBuilder<stag_AI>& t) {
  t.name("stag_AI")
      .field("speed", &stag_AI::speed)
      .field("gamescore", &stag_AI::gamescore)
      .field("togglegamescore", &stag_AI::togglegamescore)
      .field("point1", &stag_AI::point1)
      .field("point2", &stag_AI::point2)
      .field("attack", &stag_AI::attack)
      .field("point3", &stag_AI::point3)
      .field("distance3", &stag_AI::distance3)
      .field("muzzle", &stag_AI::muzzle, fo::Required)
      .field("playerDamage", &stag_AI::playerDamage, fo::Required)
      .field("distance4", &stag_AI::distance4)
      .field("player", &stag_AI::player, fo::Required)
      .field("distance1", &stag_AI::distance1)
      .field("distance2", &stag_AI::distance2)
      .field("firstshoot", &stag_AI::firstshoot);
}

void stag_AI::onCreate() {
  muzzle->setActive(false);
  firstshoot = 0;
  togglegamescore = true;
  speed = 4;
}

void stag_AI::onTick() {
  const fo::Vec3 target = player.at(0)->transform().position();
  const float d = glm::distance(transform().position(), target);
  distance4 = d;

  // Tested before the hit counter, so even a figure with two hits goes on idling until the flag is
  // set.
  if (!gamecontroller::isFire) {
    setpiece::playNamed(object(), "MG_IDLE");
    return;
  }
  if (firstshoot >= 2) {
    muzzle->setActive(false);
    setpiece::playNamed(object(), "death");
    if (!dying_) {
      // The death branch runs on every frame until the object goes, 2.1 game seconds later; the
      // flag keeps the removal to one request.
      dying_ = true;
      engine().destroy(&object(), kDeathTime);
    }
    togglegamescore = false;
    return;
  }
  // At 40 metres a calm figure stops here, but one with a single hit passes both range tests and
  // runs in. At 30 metres the calm one engages too.
  if (firstshoot == 0 && d >= kWatchRange) {
    setpiece::playNamed(object(), "MG_IDLE");
    muzzle->setActive(false);
    return;
  }
  if (firstshoot != 1 && d >= kWatchRange) return;

  face(target);
  if (d > kFireRange) {
    setpiece::playNamed(object(), "MR_Run");
    muzzle->setActive(false);
    transform().setPosition(fo::math::moveTowards(transform().position(), target, speed * engine().delta()));
  } else {
    // The amount is applied per frame: at 60 frames a second the easy value costs 0.18 each second
    // and the hard one 3. Level 3 still counts as easy.
    playerDamage->ApplyDamage(mainmenu::currentlevel > kLastEasyLevel ? kHardDamage : kEasyDamage);
    setpiece::playNamed(object(), "MRG_FireReady_squat");
    muzzle->setActive(true);
  }
}

// Turns about the vertical only, so a player above or below does not tip it over.
void stag_AI::face(fo::Vec3 target) {
  const fo::Vec3 at = transform().position();
  // With the player straight above or below, the flattened direction has no length and gives no
  // heading, so the old facing is kept.
  if (glm::distance(fo::Vec2(target.x, target.z), fo::Vec2(at.x, at.z)) > 1e-4f)
    transform().lookAt({target.x, at.y, target.z});
}

}  // namespace game
