/*
 * Small helpers that drive animation clips and one-shot sounds; the clip helpers turn an absent
 * player or clip into a no-op or a neutral value, so callers need no checks.
 */
#include "game/weapons/gun_media.h"

namespace game::gun_media {

fo::ClipState* state(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip) {
  fo::ClipPlayer* p = player.get();
  return p ? p->state(clip) : nullptr;
}

void setSpeed(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float speed) {
  if (fo::ClipState* s = state(player, clip)) s->speed = speed;
}

void crossFade(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float seconds) {
  if (fo::ClipPlayer* p = player.get()) p->crossFade(clip, seconds);
}

void restart(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float speed, float seconds) {
  fo::ClipPlayer* p = player.get();
  if (!p) return;
  // Rewinding first makes a clip that is already partway through start from its beginning again.
  p->rewind(clip);
  setSpeed(player, clip, speed);
  p->crossFade(clip, seconds);
}

float normalizedTime(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip) {
  const fo::ClipState* s = state(player, clip);
  return s ? s->normalizedTime() : 0;
}

void playOnce(fo::AudioSource& source, const fo::SoundRef& sound, float level) {
  if (source.volume <= 0) return;
  // At a source volume of 0.25, a level of 0.5 passes 2; the return above prevents a division by
  // zero.
  source.playOneShot(sound, level / source.volume);
}

}  // namespace game::gun_media
