#pragma once
// Switches the level's on-screen controls between two mirrored layouts and
// moves the mini map to the matching top corner. On the control canvas.
#include "platform/engine/type_info.h"

namespace fo {
class UiRect;
}

namespace game {

class ButtonCustomisation : public fo::Component {
 public:
  static bool isLeftSide;  // layout A; lasts for the process

  // Layout A.
  fo::ObjectRef joystick, pauseButton, fireButton, zoomButton, jumpButton, crouchButton,
      leftBullets, runBullets, reloadButton, leftLeanButton, rightLeanButton, nextGunButton;
  // Layout B.
  fo::ObjectRef joystick1, pauseButton1, fireButton1, zoomButton1, jumpButton1, crouchButton1,
      leftBullets1, runBullets1, reloadButton1, leftLeanButton1, rightLeanButton1, nextGunButton1;
  fo::Ref<fo::UiRect> miniMap;
  fo::Vec2 mapPos{0, 0};   // mini-map anchored position, layout A
  fo::Vec2 mapPos1{0, 0};  // layout B

  static void describe(fo::TypeBuilder<ButtonCustomisation>& t);
  void onStart() override;
  void SetLeftHandUI(bool isLeft);
  void CheckForUISide();
};

}  // namespace game
