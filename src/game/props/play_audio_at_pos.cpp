/*
 * Gives each sound a temporary object with its own audio source, and publishes the service through
 * `instance` so that callers such as HealthPickup need no reference to it.
 */
#include "game/props/play_audio_at_pos.h"

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace game {

void PlayAudioAtPos::describe(fo::TypeBuilder<PlayAudioAtPos>& t) { t.name("PlayAudioAtPos"); }

void PlayAudioAtPos::onCreate() { instance = this; }

fo::AudioSource* PlayAudioAtPos::PlayClipAt(const fo::SoundRef& clip, fo::Vec3 pos, float vol, float blend,
                                            float pitch) {
  fo::Object& temp = engine().createObject("TempAudio");
  temp.transform().setPosition(pos);
  auto& source = temp.addComponent<fo::AudioSource>();
  source.clip = clip;
  source.spatialBlend = blend;
  source.volume = vol;
  source.pitch = pitch;
  source.play();
  // Removal is arranged here, so callers have nothing to clean up. The returned source goes with
  // the object and must not be used after that.
  engine().destroy(&temp, fo::audio::clipLength(clip));
  return &source;
}

}  // namespace game
