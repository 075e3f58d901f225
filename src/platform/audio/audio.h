#pragma once
// Process-wide sound controls. They hold their value with or without an
// AudioSystem, and a system made later starts from them.
#include "platform/audio/sound_ref.h"

namespace fo {
void registerAudioComponents();  // AudioSource, AudioListener
}  // namespace fo

namespace fo::audio {

// Scales every source (the game's sound switch sets 0 or 1). Clamped to 0..1.
void setListenerVolume(float volume);
float listenerVolume();

// The player's mix (settings): music sources play at musicVolume, every
// other source at soundVolume, both under the listener volume. 0..1.
void setMix(float musicVolume, float soundVolume);
float musicVolume();
float soundVolume();

// Pause-all (an advert is showing, the app is in the background): every
// voice holds where it is, and sounds started meanwhile wait. Independent of
// each source's own pause() and of the engine's time scale.
void setPaused(bool paused);
bool paused();

// Length in seconds of the named clip, rendering it if needed; 0 for no
// clip or a recipe that failed (which plays as silence).
float clipLength(const SoundRef& clip);

}  // namespace fo::audio
