#pragma once
// Turns the player from the intent's look values (touch), the mouse look
// axes (pixels moved, so the same mouse move turns the same angle at any
// frame rate) and the pad's look stick (held, so it turns in degrees per
// second of real time): yaw on the player object, pitch and yaw on `cameraRig` (the
// camera's parent; the camera's own local rotation is the kick the camera
// component recovers). Adds the gun's view recoil and consumes it; the climb
// it gives eases back toward the aim point between shots.
#include <string>

#include "platform/engine/type_info.h"
#include "platform/input/input.h"

namespace fo {

class PlayerIntent;

class LookController : public Component {
 public:
  ObjectRef cameraRig;               // required
  float sensitivity = 1;             // degrees per unit of lookX / lookY
  std::string axisX = "Mouse X";     // named axes for desktop look, degrees per unit (read at start)
  std::string axisY = "Mouse Y";
  float axisSensitivity = 1;
  std::string padAxisX = "Pad Look X";  // the look stick, -1..1 each
  std::string padAxisY = "Pad Look Y";
  float padTurnRate = 150;  // degrees per second with the stick at its edge, > 0

  // The player's choices (settings), for every look controller.
  static inline bool invertY = false;         // up on the mouse or stick looks down
  static inline float padSensitivity = 1;     // multiplies padTurnRate, > 0
  float minPitch = -85, maxPitch = 85;  // degrees; smaller pitch looks higher
  float recoilReturn = 6;  // per second, >= 0: the climb left falls by e^-(recoilReturn * seconds)

  // View recoil the gun adds, degrees; applied and cleared each frame.
  float recoilX = 0;  // yaw
  float recoilY = 0;  // climb (upwards)

  float yaw = 0, pitch = 0;  // the current view, degrees
  Vec2 turn{0, 0};           // degrees turned in the last frame: yaw (right +), pitch (up +)

  static void describe(TypeBuilder<LookController>& t);
  void onStart() override;
  void onTick() override;

 private:
  Ref<PlayerIntent> intent_;
  // The four axes above, their names looked up once.
  input::Axis mouseX_{""}, mouseY_{""}, padX_{""}, padY_{""};
  // The two world rotations of the view builtYaw_, builtPitch_, built
  // again only when the view turns.
  Quat yawTurn_{1, 0, 0, 0}, viewTurn_{1, 0, 0, 0};
  float builtYaw_ = 0, builtPitch_ = 0;
  bool built_ = false;
  Vec2 climb_{0, 0};  // recoil still lifting the view off the aim point: yaw, up
};

}  // namespace fo
