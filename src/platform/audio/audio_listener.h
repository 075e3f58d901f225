#pragma once
// The ears of the scene, usually on the camera. The last listener enabled
// hears; with none, the ears sit at the origin looking along +z.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace fo {

class AudioListener : public Component {
 public:
  static void describe(TypeBuilder<AudioListener>& t) { t.name("AudioListener"); }

  // The listener that hears now, or nullptr.
  static AudioListener* active();

  ~AudioListener() override;  // leaves the ears, however the object goes
  void onEnable() override;
  void onDisable() override;
};

}  // namespace fo
