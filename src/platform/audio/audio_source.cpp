/*
 * Passes a source's calls on to the current audio system, which owns the voices; the source keeps
 * only its settings and the paused_ flag. The system is looked up at each call, so sources may
 * outlive it or exist before it. Enabling can start the main clip, while disabling and destruction
 * release the source's voices.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"

namespace fo {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.name("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("panStereo", &AudioSource::panStereo)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("music", &AudioSource::music)
      .op("Play", &AudioSource::play)
      .op("Pause", &AudioSource::pause)
      .op("UnPause", &AudioSource::unPause)
      .op("Stop", &AudioSource::stop);
}

// With no audio system every call is accepted and nothing sounds.
void AudioSource::play() {
  if (AudioSystem* a = AudioSystem::current()) a->play(*this);
}

void AudioSource::playOneShot(const SoundRef& sound, float volumeScale) {
  if (AudioSystem* a = AudioSystem::current()) a->playOneShot(*this, sound, volumeScale);
}

// The flag is set even with no voice sounding: the system reads it when a voice starts, so a
// one-shot begun after pause() waits for unPause().
void AudioSource::pause() {
  paused_ = true;
  if (AudioSystem* a = AudioSystem::current()) a->setSourcePaused(*this, true);
}

void AudioSource::unPause() {
  paused_ = false;
  if (AudioSystem* a = AudioSystem::current()) a->setSourcePaused(*this, false);
}

// Clearing the flag lets a one-shot played after stop() sound at once instead of starting held.
void AudioSource::stop() {
  paused_ = false;
  if (AudioSystem* a = AudioSystem::current()) a->stop(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* a = AudioSystem::current();
  return a && a->isPlaying(*this);
}

float AudioSource::time() const {
  const AudioSystem* a = AudioSystem::current();
  return a ? a->time(*this) : 0.0f;
}

// Voices keep a raw pointer to their source and update() reads through it, so they must be
// released before the object is gone.
AudioSource::~AudioSource() {
  if (AudioSystem* a = AudioSystem::current()) a->stop(*this);
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace fo
