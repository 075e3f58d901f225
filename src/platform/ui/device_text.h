#pragma once
// A caption that names the control on the device the player used last: the
// key, the pad button, or nothing more than the word for a finger. It writes
// the Text on its own object after the frame's ticks.
#include <string>

#include "platform/engine/type_info.h"

namespace fo {

class DeviceText : public Component {
 public:
  std::string keyboard;  // e.g. "USE  [F]"
  std::string pad;       // e.g. "USE  (Y)"
  std::string touch;     // e.g. "USE"

  static void describe(TypeBuilder<DeviceText>& t);
  void onLateTick() override;
};

}  // namespace fo
