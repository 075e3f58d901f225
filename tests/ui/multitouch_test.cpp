/*
 * Drives a joystick, a button and a touch field with several fingers, told apart by the id in each
 * event. A finger stays with the control it went down on until it lifts, wherever it moves. The
 * stick is read through named input axes, the field through its own drag for the frame.
 */
#include "platform/input/input.h"
#include "platform/ui/joystick.h"
#include "platform/ui/touch_field.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

class Controls : public UiTest {
 protected:
  Controls()
      : look(place("Look", 640, 360, 1280, 720).addComponent<TouchField>()),
        stick(place("Stick", 200, 500, 200, 200).addComponent<Joystick>()),
        fire(place("Fire", 1100, 500, 120, 120).addComponent<Button>()) {
    stick.radius = 50;
    stick.knob = place("Knob", 100, 100, 60, 60, &stick.object()).ref();
    stick.knob->addComponent<Image>();
    fire.onDown = {event("Hold")};
    fire.onUp = {event("Hold")};
  }
  Vec2 axes() const { return {input::axis("Joystick Move X"), input::axis("Joystick Move Y")}; }
  // Members are initialised in this order, which makes it the order of the siblings too: the field
  // covers the whole screen and must come first, beneath the others, or it would take their
  // presses.
  TouchField& look;
  Joystick& stick;
  Button& fire;
};

TEST_F(Controls, StickAndFireButtonWorkAtOnce) {
  frame({S::touchDown(1, {200, 500})});
  frame({S::touchMove(1, {225, 450})});  // right 25, up 50 of a 50 px reach
  frame({S::touchDown(2, {1100, 500})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on"}));
  const Vec2 held = axes();
  // (25, 50) is 55.9 long, beyond the reach of 50, so it shrinks to about (0.447, 0.894) with its
  // direction kept.
  EXPECT_NEAR(glm::length(held), 1, 1e-4) << "full deflection caps at length 1";
  EXPECT_NEAR(held.y, 2 * held.x, 1e-4);
  EXPECT_GT(held.y, 0) << "up on screen is forward";
  EXPECT_NEAR(stick.knob->getComponent<UiRect>()->anchoredPosition().y, held.y * 50, 1e-3);

  frame({S::touchMove(1, {210, 500}), S::touchUp(2, {1100, 500})});
  EXPECT_NEAR(axes().x, 0.2f, 1e-4);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off"}));
  frame({S::touchUp(1, {210, 500})});
  EXPECT_EQ(axes(), Vec2(0, 0));
  EXPECT_FALSE(stick.held());
}

TEST_F(Controls, StickDisabledWhileHeldRecentres) {
  frame({S::touchDown(1, {240, 500})});
  // Measured from the stick's centre, not from where the finger landed: 40 / 50 = 0.8.
  EXPECT_NEAR(axes().x, 0.8f, 1e-4);
  stick.object().setActive(false);
  // No frame runs in between, so switching the stick off must itself clear the axes.
  EXPECT_EQ(axes(), Vec2(0, 0));
}

TEST_F(Controls, TouchFieldGivesThisFramesDragOnly) {
  frame({S::touchDown(5, {600, 300})});
  EXPECT_EQ(look.delta(), Vec2(0, 0));
  frame({S::touchMove(5, {604, 300}), S::touchMove(5, {610, 290})});
  EXPECT_EQ(look.delta(), Vec2(10, 10)) << "moves of one frame add up; up is positive";
  frame();
  EXPECT_EQ(look.delta(), Vec2(0, 0)) << "a still finger gives nothing";

  // A finger that went down on the stick moves over the field without looking.
  frame({S::touchDown(1, {200, 500})});
  frame({S::touchMove(1, {500, 300}), S::touchMove(5, {611, 290})});
  // Finger 5 went from 610 to 611; finger 1 belongs to the stick and adds nothing.
  EXPECT_EQ(look.delta(), Vec2(1, 0));
  frame({S::touchUp(5, {611, 290})});
  // Down and moved in one frame: the drag counts from the touch-down point, 720 - 700 = 20.
  frame({S::touchDown(6, {700, 300}), S::touchMove(6, {720, 300})});
  EXPECT_EQ(look.delta(), Vec2(20, 0));
}

}  // namespace
}  // namespace fo::test
