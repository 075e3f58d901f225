/*
 * Registers the audio components and holds the process-wide volume, mix and pause settings. Volume
 * and pause are stored and also pushed to the current AudioSystem, if there is one. The mix is
 * stored without a push, so a change shows only to code that calls its getters.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"

namespace fo {

void registerAudioComponents() {
  ComponentRegistry::add<AudioSource>();
  ComponentRegistry::add<AudioListener>();
}

}  // namespace fo

namespace fo::audio {
namespace {
float g_volume = 1;
bool g_paused = false;
}  // namespace

void setListenerVolume(float volume) {
  // Clamped before storing, so 1.5 becomes 1 both here and in the running system.
  g_volume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* a = AudioSystem::current()) a->applyListenerVolume(g_volume);
}

float listenerVolume() { return g_volume; }

namespace {
float g_music = 1, g_sound = 1;
}

void setMix(float music, float sound) {
  g_music = std::clamp(music, 0.0f, 1.0f);
  g_sound = std::clamp(sound, 0.0f, 1.0f);
}
float musicVolume() { return g_music; }
float soundVolume() { return g_sound; }

void setPaused(bool paused) {
  g_paused = paused;
  if (AudioSystem* a = AudioSystem::current()) a->applyPauseAll(paused);
}

bool paused() { return g_paused; }

float clipLength(const SoundRef& clip) { return clipLibrary().get(clip.name)->length(); }

}  // namespace fo::audio
