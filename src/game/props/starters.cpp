/*
 * Two small components that act through a required reference: one plays a clip when its operation
 * is called, the other starts an animation once at start.
 */
#include "game/props/starters.h"

#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"

namespace game {

void coinsound::describe(fo::TypeBuilder<coinsound>& t) {
  t.name("coinsound")
      .field("audio", &coinsound::audio, fo::Required)
      .field("clip", &coinsound::clip)
      .op("addscoin", &coinsound::addscoin);
}

// Only plays the sound; no coin is counted here.
void coinsound::addscoin() { audio->playOneShot(clip, 1); }

void checkamnin::describe(fo::TypeBuilder<checkamnin>& t) {
  t.name("checkamnin").field("myanim", &checkamnin::myanim, fo::Required);
}

void checkamnin::onStart() { myanim->play("roar"); }

}  // namespace game
