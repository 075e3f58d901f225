/*
 * Turns held keys and input axes into movement and rotation of its own transform, once per tick.
 */
#include "game/controls/camera_controller.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace game {

void CameraController::describe(fo::TypeBuilder<CameraController>& t) {
  t.name("CameraController")
      .field("speed", &CameraController::speed)
      .field("xSensitivity", &CameraController::xSensitivity)
      .field("ySensitivity", &CameraController::ySensitivity);
}

void CameraController::onTick() {
  // Scaled by frame time: speed 10 over 0.02 s gives a step of 0.2.
  const float step = speed * engine().delta();
  float vertical = 0;
  if (fo::input::keyHeld("space")) vertical += step;
  if (fo::input::keyHeld("left shift")) vertical -= step;
  fo::Transform& t = transform();
  t.translate({fo::input::axis("Horizontal") * step, vertical, fo::input::axis("Vertical") * step});
  t.rotate({-fo::input::axis("Mouse Y") * ySensitivity, fo::input::axis("Mouse X") * xSensitivity, 0});
  const fo::Vec3 e = t.eulerAngles();
  // Combined pitch and yaw turns build up roll, so it is zeroed after each one.
  t.setEulerAngles({e.x, e.y, 0});
}

}  // namespace game
