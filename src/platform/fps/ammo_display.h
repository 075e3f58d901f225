#pragma once
// The ammunition readout of the gun in hand. The gun writes the counts
// (`ammoGui` rounds in the clip, `ammoGui2` rounds in reserve), its clip
// counter text, its fire mode and the offsets each physics tick; the display shows them
// after the frame's ticks. The weapon rack instantiates it from a template
// (or is handed one that sits in the HUD).
#include <string>

#include "platform/engine/type_info.h"

namespace fo {

class Text;
class UiRect;

class AmmoDisplay : public Component {
 public:
  int ammoGui = 0;   // rounds in the clip
  int ammoGui2 = 0;  // rounds in reserve
  std::string clipCounter;  // the gun's clip counter text, e.g. "37/40"; empty: ammoGui/clip unknown
  std::string fireMode;     // the gun's fire mode as the player reads it; empty for none
  float horizontalOffset = 0;  // this display's own offsets, reference pixels (scene data)
  float verticalOffset = 0;
  float horizontalOffsetAmt = 0;  // the offsets in use, set by the gun
  float verticalOffsetAmt = 0;
  Ref<Text> counterText;  // optional: shows clipCounter (or ammoGui when the gun set none)
  Ref<Text> reserveText;  // optional: shows ammoGui2
  Ref<Text> fireModeText;  // optional: shows fireMode

  static void describe(TypeBuilder<AmmoDisplay>& t);
  void onCreate() override;
  void onLateTick() override;

 private:
  Ref<UiRect> rect_;
  Vec2 home_{0, 0};  // the rect's anchored position before any offset
};

}  // namespace fo
