/*
 * Steps a creature towards its target and keeps its walk clip playing while the hit flag is set.
 * Nothing here clears that flag, so the clip is still asked for after the target is reached.
 */
#include "game/setpieces/dino.h"

#include "platform/anim/clip_player.h"
#include "platform/engine/engine.h"

namespace game {

void dino::describe(fo::TypeBuilder<dino>& t) {
  t.name("dino")
      .field("target", &dino::target, fo::Required)
      .field("speed", &dino::speed)
      .field("anim", &dino::anim)
      .field("look", &dino::look)
      .field("ishit", &dino::ishit)
      .op("start", &dino::start);
}

void dino::onTick() {
  if (!ishit) return;
  transform().setPosition(
      fo::math::moveTowards(transform().position(), target->transform().position(), speed * engine().delta()));
  anim->play("walk");
}

void dino::start() { anim = object().getComponent<fo::ClipPlayer>(); }

}  // namespace game
