#pragma once
// The player's intentions for this frame, as the package reads them. The
// game's input bridge derives from this and fills it from on-screen buttons,
// the joystick, the touch look field and the named input buttons; the walker,
// look controller, player controller, weapon rack and sight controller only
// read it. It sits on the player object.
#include "platform/engine/type_info.h"

namespace fo {

class PlayerIntent : public Component {
 public:
  // Set by on-screen button handlers.
  bool fireHold = false;
  bool reloadPress = false;
  bool jumpHold = false;
  bool jumpPress = false;
  bool crouchHold = false;  // a press toggles crouching in the walker
  bool zoomHold = false;    // aiming while held
  bool leanLeftHold = false;
  bool leanRightHold = false;
  bool sprintHold = false;

  // Polled from named input buttons ("Hold" held, "Press" went down).
  bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
  bool fireModePress = false;
  bool proneHold = false;  // a press toggles lying prone in the walker
  bool useHold = false;
  bool holsterPress = false, dropPress = false, bulletTimePress = false;
  bool moveHold = false, movePress = false, throwHold = false;
  bool helpPress = false, pausePress = false, restartHold = false, exitHold = false;
  bool selectNextPress = false, selectPrevPress = false;
  bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
  bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
  bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;
  bool selectWeap0Press = false;
  float mouseWheel = 0;

  // Axes.
  float moveXButton = 0, moveYButton = 0;  // keyboard: -1, 0 or +1
  float moveX = 0;  // strafe command, right positive
  float moveY = 0;  // walk command, forward positive
  float lookX = 0;  // view turn this frame, right positive
  float lookY = 0;  // view turn this frame, up positive

  // The select-weapon press for list slot key `n` (1..9, 0 for the tenth).
  bool selectWeapPress(int n) const;

  static void describe(TypeBuilder<PlayerIntent>& t) { t.name("PlayerIntent"); }
};

inline bool PlayerIntent::selectWeapPress(int n) const {
  const bool* keys[] = {&selectWeap0Press, &selectWeap1Press, &selectWeap2Press, &selectWeap3Press,
                        &selectWeap4Press, &selectWeap5Press, &selectWeap6Press, &selectWeap7Press,
                        &selectWeap8Press, &selectWeap9Press};
  return n >= 0 && n <= 9 && *keys[n];
}

}  // namespace fo
