#pragma once
// The positional one-shot sound service: each call makes its own
// short-lived object so overlapping sounds never cut each other off.
#include "platform/audio/sound_ref.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
}

namespace game {

class PlayAudioAtPos : public fo::Component {
 public:
  // The last service created; a new scene's service replaces it.
  static inline fo::Ref<PlayAudioAtPos> instance;

  static void describe(fo::TypeBuilder<PlayAudioAtPos>& t);
  void onCreate() override;

  // Plays `clip` from a new "TempAudio" object at `pos` (vol 0..1, blend 0
  // flat to 1 fully 3D, pitch as a rate) and removes that object once the
  // clip's length in game seconds has passed. Returns the new source.
  fo::AudioSource* PlayClipAt(const fo::SoundRef& clip, fo::Vec3 pos, float vol, float blend, float pitch);
};

}  // namespace game
