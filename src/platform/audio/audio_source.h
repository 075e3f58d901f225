#pragma once
// A sound emitter on an object. It plays one main clip (play/pause/stop)
// and any number of overlapping one-shots; all of them follow the object.
#include "platform/audio/sound_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace fo {

class AudioSystem;

class AudioSource : public Component {
 public:
  SoundRef clip;
  float volume = 1;          // 0..1, times the listener volume
  float pitch = 1;           // playback rate, 1 = as rendered; clamped to 0..8
  bool loop = false;         // the main clip repeats until stopped
  bool playOnAwake = true;   // play the main clip whenever the source is enabled
  bool mute = false;         // plays on, silently
  float spatialBlend = 0;    // 0 flat (panStereo, no distance), 1 positional
  float panStereo = 0;       // -1 left .. 1 right, for the flat share
  float minDistance = 1;     // metres: full volume closer than this, > 0
  float maxDistance = 500;   // metres: no quieter farther than this
  bool music = false;        // follows the music volume instead of the sound volume

  static void describe(TypeBuilder<AudioSource>& t);

  // Starts the main clip from its beginning (restarts it when playing).
  // One-shots already sounding go on.
  void play();
  // Plays `sound` once over whatever this source already plays, at
  // volume x volumeScale. Stops on stop(), pauses on pause().
  void playOneShot(const SoundRef& sound, float volumeScale = 1);
  void pause();    // holds the main clip and the one-shots where they are
  void unPause();  // goes on from there
  void stop();     // the main clip and every one-shot
  // The main clip or a one-shot is sounding and not paused by pause();
  // pause-all holds voices without changing this.
  bool isPlaying() const;
  // Seconds into the main clip (playing or paused); 0 when there is none.
  float time() const;

  ~AudioSource() override;  // silences its voices, however the object goes
  void onEnable() override;
  void onDisable() override;  // stops everything, as stop()

 private:
  friend class AudioSystem;
  bool paused_ = false;  // by pause(), until unPause(), play() or stop()
};

}  // namespace fo
