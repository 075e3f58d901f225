/*
 * Feeds touch and mouse events through whole frames to one button, then checks the calls that
 * reach the probe and the tint the button is drawn in. The same operation is bound to press and
 * release, and the press flag passed to it tells them apart as "hold on" and "hold off". The rule
 * under test is that a hold ends with one release however it ends, while a click needs the release
 * to land on the button.
 */
#include "ui_fixture.h"

namespace fo::test {
namespace {

class Buttons : public UiTest {
 protected:
  // Centred on (100, 100) and 80 wide and high, the button covers 60 to 140 on both axes.
  Buttons() : button(place("Fire", 100, 100, 80, 80).addComponent<Button>()) {
    button.object().addComponent<Image>();
    button.onDown = {event("Hold")};
    button.onUp = {event("Hold")};
    button.onClick = {event("Click")};
  }
  Button& button;
};

TEST_F(Buttons, HoldButtonReportsDownThenUpThenClick) {
  frame({S::touchDown(7, {100, 100})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on"}));
  EXPECT_TRUE(button.pressed());
  EXPECT_EQ(ui.drawList().items.at(0).quad.color, button.pressedTint) << "a held button draws tinted";
  // A drift that stays inside the button does not cost it the click.
  frame({S::touchMove(7, {110, 95})});
  frame({S::touchUp(7, {110, 95})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off", "click"}));
  EXPECT_EQ(ui.drawList().items.at(0).quad.color, Color{});
}

TEST_F(Buttons, ReleaseOutsideEndsTheHoldWithoutAClick) {
  frame({S::mouseDown(1, {100, 100})});
  frame({S::mouseMove({400, 400}, {300, 300}), S::mouseUp(1, {400, 400})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off"}));
}

TEST_F(Buttons, NonInteractableButtonIgnoresPressesAndClicks) {
  button.setInteractable(false);
  frame({S::touchDown(1, {100, 100})});
  frame({S::touchUp(1, {100, 100})});
  frame({S::mouseDown(1, {100, 100}), S::mouseUp(1, {100, 100})});
  EXPECT_TRUE(probe->calls.empty());
  EXPECT_EQ(ui.drawList().items.at(0).quad.color, button.disabledTint);
}

TEST_F(Buttons, ButtonThatStopsWhileHeldSendsItsRelease) {
  struct Case {
    const char* what;
    std::function<void(Button&)> stop;
  };
  const Case cases[] = {
      {"deactivated", [](Button& b) { b.object().setActive(false); }},
      {"parent deactivated", [](Button& b) { b.object().parent()->setActive(false); }},
      {"made non-interactable", [](Button& b) { b.setInteractable(false); }},
  };
  for (const Case& c : cases) {
    // A case leaves the canvas, the button or its interactable flag switched off, so all three are
    // restored and the calls forgotten before the next press.
    probe->calls.clear();
    canvas->setActive(true);
    button.object().setActive(true);
    button.setInteractable(true);
    frame({S::touchDown(3, {100, 100})});
    c.stop(button);
    frame();
    // The release has already been sent by now; lifting the finger must add neither a second one
    // nor a click.
    frame({S::touchUp(3, {100, 100})});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off"})) << c.what;
  }
}

TEST_F(Buttons, DestroyedWhileHeldSendsItsRelease) {
  frame({S::touchDown(3, {100, 100})});
  engine.destroy(&button.object());
  // Destroyed objects go at the end of this frame, so `button` must not be used from here on.
  frame();
  frame({S::touchUp(3, {100, 100})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off"}));
}

TEST_F(Buttons, TwoFingersOnOneButtonAreOneHold) {
  // Both points are on the button. The first finger to lift changes nothing; the last one ends the
  // hold and clicks.
  frame({S::touchDown(1, {90, 90}), S::touchDown(2, {110, 110})});
  frame({S::touchUp(1, {90, 90})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on"}));
  frame({S::touchUp(2, {110, 110})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off", "click"}));
}

TEST_F(Buttons, TopMostCatcherTakesThePress) {
  // A panel drawn over the button swallows the press; with its image set
  // not to catch pointers, the press goes through.
  Object& panel = place("Panel", 100, 100, 300, 300);
  Image& img = panel.addComponent<Image>();
  frame({S::touchDown(1, {100, 100}), S::touchUp(1, {100, 100})});
  EXPECT_TRUE(probe->calls.empty());
  img.raycastTarget = false;
  frame({S::touchDown(1, {100, 100}), S::touchUp(1, {100, 100})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off", "click"}));

  // A label child on the button hands its press to the button.
  probe->calls.clear();
  Object& label = place("Label", 0, 0, 80, 80, &button.object());
  // Anchored to the button's middle and of the same size, the label covers it fully, so the press
  // meets the label's image first.
  label.getComponent<UiRect>()->setAnchorMin({0.5f, 0.5f});
  label.getComponent<UiRect>()->setAnchorMax({0.5f, 0.5f});
  label.addComponent<Image>();
  frame({S::touchDown(1, {100, 100}), S::touchUp(1, {100, 100})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off", "click"}));
}

TEST_F(Buttons, DataArgumentsOverrideThePressFlag) {
  // The false given as data wins over the true that a press would pass, hence "hold off" on the
  // way down. With onUp empty, the release adds only the click's call.
  button.onDown = {{probe->object().ref(), "Hold", false}};
  button.onUp = {};
  button.onClick = {{probe->object().ref(), "Zoom", 2}};
  frame({S::touchDown(1, {100, 100}), S::touchUp(1, {100, 100})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold off", "zoom 2.000000"}));
}

}  // namespace
}  // namespace fo::test
