#pragma once
// A free-fly camera for looking over a scene: named axes move it, Space and
// Left Shift raise and lower it, the mouse turns it without roll.
#include "platform/engine/type_info.h"

namespace game {

class CameraController : public fo::Component {
 public:
  static void describe(fo::TypeBuilder<CameraController>& t);
  void onTick() override;

 private:
  float speed = 10;        // metres per second
  float xSensitivity = 2;  // degrees per unit of "Mouse X"
  float ySensitivity = 2;  // degrees per unit of "Mouse Y"
};

}  // namespace game
