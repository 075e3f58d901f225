#pragma once
// A coin sound a button or animation event plays, and a creature that
// roars as soon as it is on stage.
#include "platform/audio/sound_ref.h"
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
class ClipPlayer;
}  // namespace fo

namespace game {

class coinsound : public fo::Component {
 public:
  fo::Ref<fo::AudioSource> audio;  // required
  fo::SoundRef clip;

  static void describe(fo::TypeBuilder<coinsound>& t);
  void addscoin();
};

class checkamnin : public fo::Component {
 public:
  fo::Ref<fo::ClipPlayer> myanim;  // required; holds a "roar" clip

  static void describe(fo::TypeBuilder<checkamnin>& t);
  void onStart() override;
};

}  // namespace game
