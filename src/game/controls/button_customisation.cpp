/*
 * Shows one of two sets of on-screen controls and hides the other, as one static flag decides. A
 * table pairs the two objects of a control, and both the field registration and the switch walk
 * it, so a row added there is registered and toggled alike. Starting and changing side both end in
 * CheckForUISide, which applies the flag to the buttons, then the mini map, and last lets the
 * level controller adjust the result.
 */
#include "game/controls/button_customisation.h"

#include "game/flow/gamecontroller.h"
#include "platform/ui/ui_rect.h"

namespace game {

bool ButtonCustomisation::isLeftSide = true;

namespace {
// The layout fields in one place, so A and B can not drift apart.
struct Slot {
  const char* name;
  fo::ObjectRef ButtonCustomisation::*a;
  fo::ObjectRef ButtonCustomisation::*b;
};
using B = ButtonCustomisation;
constexpr Slot kSlots[] = {
    {"joystick", &B::joystick, &B::joystick1},
    {"pauseButton", &B::pauseButton, &B::pauseButton1},
    {"fireButton", &B::fireButton, &B::fireButton1},
    {"zoomButton", &B::zoomButton, &B::zoomButton1},
    {"jumpButton", &B::jumpButton, &B::jumpButton1},
    {"crouchButton", &B::crouchButton, &B::crouchButton1},
    {"leftBullets", &B::leftBullets, &B::leftBullets1},
    {"runBullets", &B::runBullets, &B::runBullets1},
    {"reloadButton", &B::reloadButton, &B::reloadButton1},
    {"leftLeanButton", &B::leftLeanButton, &B::leftLeanButton1},
    {"rightLeanButton", &B::rightLeanButton, &B::rightLeanButton1},
    {"nextGunButton", &B::nextGunButton, &B::nextGunButton1},
};
}  // namespace

void ButtonCustomisation::describe(fo::TypeBuilder<ButtonCustomisation>& t) {
  t.name("ButtonCustomisation");
  // Static, so the pointers handed to field below outlive this call; "joystick" gives "joystick1".
  static std::string names1[std::size(kSlots)];
  for (size_t i = 0; i < std::size(kSlots); ++i) {
    names1[i] = std::string(kSlots[i].name) + "1";
    t.field(kSlots[i].name, kSlots[i].a, fo::Required);
  }
  for (size_t i = 0; i < std::size(kSlots); ++i) t.field(names1[i].c_str(), kSlots[i].b, fo::Required);
  t.field("miniMap", &B::miniMap, fo::Required)
      .field("mapPos", &B::mapPos)
      .field("mapPos1", &B::mapPos1)
      .op("SetLeftHandUI", &B::SetLeftHandUI)
      .op("CheckForUISide", &B::CheckForUISide);
}

void ButtonCustomisation::onStart() { CheckForUISide(); }

// The flag must be set first, because CheckForUISide reads it.
void ButtonCustomisation::SetLeftHandUI(bool isLeft) {
  isLeftSide = isLeft;
  CheckForUISide();
}

void ButtonCustomisation::CheckForUISide() {
  for (const Slot& s : kSlots) {
    (this->*s.a)->setActive(isLeftSide);
    (this->*s.b)->setActive(!isLeftSide);
  }
  // Layout A anchors the map at the left, x from -0.02 to 0.15; layout B at the right, from 0.78
  // to 1.
  if (isLeftSide) {
    miniMap->setAnchoredPosition(mapPos);
    miniMap->setAnchorMin({-0.02f, 0.67f});
    miniMap->setAnchorMax({0.15f, 1.05f});
  } else {
    miniMap->setAnchoredPosition(mapPos1);
    miniMap->setAnchorMin({0.78f, 0.73f});
    miniMap->setAnchorMax({1, 1});
  }
  // The layout shows every button of its side; a sniper level's controller
  // hides its walking controls again.
  if (gamecontroller* level = gamecontroller::instance.get()) level->CheckAfterSomeTime();
}

}  // namespace game
