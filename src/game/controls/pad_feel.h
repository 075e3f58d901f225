#pragma once
// What a pad player feels and is told. On the player object: the pad
// rumbles on each shot and harder on each hit taken, while the pad is the
// device in use and rumble is on in the settings. On any screen, with
// `notice` (a text): a pad coming or going is announced for a few seconds;
// a pad lost while a level is being played opens the pause panel.
#include "platform/engine/type_info.h"

namespace fo {
class PlayerController;
class SightController;
class Text;
}

namespace game {

class PadFeel : public fo::Component {
 public:
  static constexpr float kShotRumble = 0.35f, kShotSeconds = 0.08f;
  static constexpr float kHitRumble = 0.8f, kHitSeconds = 0.25f;
  static constexpr float kNoticeSeconds = 3;  // real seconds

  fo::Ref<fo::Text> notice;  // optional: where connections are announced

  static void describe(fo::TypeBuilder<PadFeel>& t);
  void onStart() override;
  void onTick() override;

 private:
  void announce(const std::string& text);
  void rumbleOnShotsAndHits();
  fo::Ref<fo::SightController> sight_;    // on the player object
  fo::Ref<fo::PlayerController> player_;
  uint32_t shots_ = 0;
  float hitPoints_ = 0;
  double noticeUntil_ = 0;  // real time the notice goes
};

}  // namespace game
