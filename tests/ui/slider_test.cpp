#include "platform/ui/slider.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

class Sliders : public UiTest {
 protected:
  // 200 px wide, from x = 100 to 300, centred on y = 500.
  Sliders() : slider(place("Zoom", 200, 500, 200, 40).addComponent<Slider>()) {
    slider.minValue = 1;
    slider.maxValue = 5;
    slider.value = 1;
    slider.onValueChanged = {event("Zoom")};
    Object& fill = place("Fill", 0, 0, 200, 40, &slider.object());
    fill.addComponent<Image>().setFillMethod(ui::Fill::Horizontal);
    slider.fill = fill.ref();
  }
  float fillAmount() const { return slider.fill->getComponent<Image>()->fillAmount(); }
  Slider& slider;
};

TEST_F(Sliders, DragChangesTheValueClampedAndCallsItsOperation) {
  frame({S::touchDown(4, {150, 500})});  // a press jumps to the finger
  EXPECT_FLOAT_EQ(slider.value, 2);
  frame({S::touchMove(4, {250, 480})});  // off the bar vertically still drags
  EXPECT_FLOAT_EQ(slider.value, 4);
  frame({S::touchMove(4, {900, 480})});
  EXPECT_FLOAT_EQ(slider.value, 5);
  frame({S::touchMove(4, {950, 480})});  // no change, no call
  frame({S::touchUp(4, {950, 480})});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"zoom 2.000000", "zoom 4.000000", "zoom 5.000000"}));
  EXPECT_FLOAT_EQ(fillAmount(), 1);
}

TEST_F(Sliders, ValueSetFromCodeShowsButCallsNothing) {
  slider.value = 3;
  frame();
  EXPECT_FLOAT_EQ(fillAmount(), 0.5f);
  slider.value = 40;  // out of range shows clamped
  frame();
  EXPECT_FLOAT_EQ(fillAmount(), 1);
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Sliders, NonInteractableSliderIgnoresDrags) {
  slider.interactable = false;
  frame({S::touchDown(4, {150, 500})});
  frame({S::touchMove(4, {250, 500}), S::touchUp(4, {250, 500})});
  EXPECT_FLOAT_EQ(slider.value, 1);
  EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Sliders, VerticalSliderRunsBottomToTop) {
  slider.vertical = true;  // the rect spans y 480..520
  frame({S::mouseDown(1, {200, 510})});
  EXPECT_FLOAT_EQ(slider.value, 2);
}

}  // namespace
}  // namespace fo::test
