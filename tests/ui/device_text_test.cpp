/*
 * Checks that a DeviceText rewrites the Text beside it in the very frame a touch, key or pad
 * button arrives; the inputs differ from those in the captions, since the kind of device alone
 * decides.
 */
#include "platform/ui/device_text.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

TEST_F(UiTest, ADeviceCaptionNamesTheControlOfTheDeviceUsedLast) {
  Object& label = place("Label", 100, 100, 200, 40);
  Text& text = label.addComponent<Text>();
  DeviceText& caption = label.addComponent<DeviceText>();
  caption.keyboard = "USE  [F]";
  caption.pad = "USE  (Y)";
  caption.touch = "USE";
  InputEvent pad{InputEventKind::GamepadButtonDown, "a"};
  frame({S::touchDown(1, {600, 600})});
  EXPECT_EQ(text.text, "USE");
  frame({S::keyDown("w")});
  EXPECT_EQ(text.text, "USE  [F]");
  frame({pad});
  EXPECT_EQ(text.text, "USE  (Y)");
}

}  // namespace
}  // namespace fo::test
