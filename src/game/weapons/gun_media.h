#pragma once
// The clip and sound steps the gun repeats: every clip player it drives may
// be absent (a melee weapon has no camera clips in its level, say), and a
// one-shot is played at a level relative to its source's own volume.
#include <string_view>

#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"

namespace game::gun_media {

// The state of `clip` on `player`; nullptr when either is absent.
fo::ClipState* state(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip);
void setSpeed(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float speed);
void crossFade(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float seconds);
// Rewinds `clip`, sets its speed and cross-fades to it.
void restart(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip, float speed, float seconds);
// Normalised time of `clip`; 0 (the gun up) when it is absent.
float normalizedTime(const fo::Ref<fo::ClipPlayer>& player, std::string_view clip);

// Plays `sound` once at `level` / the source's volume, so it sounds at
// `level` whatever the source is set to; a silent source stays silent.
void playOnce(fo::AudioSource& source, const fo::SoundRef& sound, float level);

}  // namespace game::gun_media
