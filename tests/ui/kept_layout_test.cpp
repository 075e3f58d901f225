// The layout is kept between frames: each kind of change lays out again
// exactly what it must (nothing for text and colours, the moved rect's
// subtree for a move, its canvas for a shape change, everything for the
// window), and what it leaves equals a layout made afresh.
#include <functional>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "support/kept_ui.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

// Sets up two canvases with something for each kind of change: a panel holding text, a button and
// an inactive child, a slider whose handle is a separate object, and an item on the second canvas.
// The tests alter these through the pointers, then compare what was kept with what is made afresh.
class KeptLayoutTest : public UiTest {
 protected:
  KeptLayoutTest() {
    panel = &place("Panel", 300, 200, 400, 300);
    label = &place("Label", 50, 20, 80, 30, panel);
    label->addComponent<Text>().setText("30/30");
    button = &place("Button", 200, 150, 120, 60, panel);
    button->addComponent<Image>();
    button->addComponent<Button>();
    // Starts inactive so that enabling it later is a real change.
    hidden = &place("Hidden", 10, 10, 10, 10, panel);
    hidden->setActive(false);
    Object& bar = place("Bar", 600, 600, 200, 20);
    Slider& s = bar.addComponent<Slider>();
    Object& knob = place("Knob", 0, 0, 10, 20, &bar);
    // The knob's place follows the slider's value, so setting the value from code costs one
    // subtree.
    s.handle = knob.ref();
    slider = &s;
    other = &engine.createObject("Other");
    // With a second canvas the counts can show that work stays within one: a child added under its
    // item must give 1, not 2.
    other->addComponent<Canvas>().sortOrder = 1;
    otherItem = &place("Item", 100, 100, 50, 50, other);
  }

  struct Case {
    const char* what;
    std::function<void()> change;
    // Left at its default by the draw list test, which does not look at it.
    UiLayout::Work work = {};  // all, canvases, subtrees laid out again
  };

  Object* panel = nullptr;
  Object* label = nullptr;
  Object* button = nullptr;
  Object* hidden = nullptr;
  Slider* slider = nullptr;
  Object* other = nullptr;
  Object* otherItem = nullptr;
};

TEST_F(KeptLayoutTest, EachChangeLaysOutAgainOnlyWhatItMust) {
  // Separate from the UiSystem's own layout and refreshed only in the loop below, so lastWork()
  // still tells the cost of one change when a case runs a frame itself.
  UiLayout kept(engine, 1280, 720);
  int width = 1280;
  // The cases build on each other, so reordering them can turn a change into none: the second move
  // goes to x 330 because the first has already set 320.
  const Case cases[] = {
      {"nothing", [] {}, {false, 0, 0}},
      {"text", [&] { label->getComponent<Text>()->setText("29/30"); }, {false, 0, 0}},
      {"colour", [&] { button->getComponent<Image>()->setColor({1, 0, 0, 1}); }, {false, 0, 0}},
      {"a move", [&] { panel->getComponent<UiRect>()->setAnchoredPosition({320, -210}); }, {false, 0, 1}},
      {"a child and its parent moved", [&] {
         // The label lies in the panel's subtree, so the two changes together cost one subtree,
         // not two.
         label->getComponent<UiRect>()->setSize({90, 30});
         panel->getComponent<UiRect>()->setAnchoredPosition({330, -210});
       }, {false, 0, 1}},
      {"set to what it was", [&] { panel->getComponent<UiRect>()->setSize({400, 300}); }, {false, 0, 0}},
      {"a slider set from code", [&] { slider->value = 0.75f; }, {false, 0, 1}},
      {"disabled", [&] { button->setActive(false); }, {false, 1, 0}},
      {"enabled", [&] { hidden->setActive(true); }, {false, 1, 0}},
      {"a component switched off", [&] { label->getComponent<Text>()->setEnabled(false); }, {false, 1, 0}},
      {"a child added", [&] { place("New", 5, 5, 5, 5, otherItem); }, {false, 1, 0}},
      {"a child removed", [&] {
         engine.destroy(hidden);
         frame();  // objects go at the end of the frame
       }, {false, 1, 0}},
      {"a canvas's order", [&] { other->getComponent<Canvas>()->sortOrder = -1; }, {true, 2, 0}},
      {"the window", [&] { width = 1920; }, {true, 2, 0}},
  };
  for (const Case& c : cases) {
    c.change();
    kept.refresh(engine, width, 720);
    const UiLayout::Work& w = kept.lastWork();
    EXPECT_EQ(w.all, c.work.all) << c.what;
    EXPECT_EQ(w.canvases, c.work.canvases) << c.what;
    EXPECT_EQ(w.subtrees, c.work.subtrees) << c.what;
    expectSameLayout(kept, UiLayout(engine, width, 720), c.what);
  }
}

TEST_F(KeptLayoutTest, TheKeptDrawListIsWhatDrawingAfreshGives) {
  Button& b = *button->getComponent<Button>();
  // These also run in order on one scene, and "let go" relies on "pressed" just before it. The
  // pointer positions are looked up when a case runs, not when the table is built, so they match
  // the button's rect at that moment.
  const Case cases[] = {
      {"as it starts", [] {}},
      {"text", [&] { label->getComponent<Text>()->setText("29/30"); }},
      {"text gone", [&] { label->getComponent<Text>()->setText(""); }},
      {"text back", [&] { label->getComponent<Text>()->setText("28/30"); }},
      {"colour", [&] { button->getComponent<Image>()->setColor({1, 0, 0, 1}); }},
      {"pressed", [&] { frame({S::mouseDown(1, b.object().getComponent<UiRect>()->rect().center())}); }},
      {"let go", [&] { frame({S::mouseUp(1, b.object().getComponent<UiRect>()->rect().center())}); }},
      {"not interactable", [&] { b.setInteractable(false); }},
      {"turned", [&] { button->transform().setLocalEulerAngles({0, 0, 30}); }},
      {"a move", [&] { panel->getComponent<UiRect>()->setAnchoredPosition({320, -210}); }},
      {"a slider set from code", [&] { slider->value = 0.75f; }},
      {"disabled", [&] { button->setActive(false); }},
      {"the window", [&] { ui.setScreenSize(1920, 1080); }},
  };
  for (const Case& c : cases) {
    c.change();
    // The system brings its layout and draw list up to date during a frame; without one, the
    // comparison would see the state before the change.
    frame();
    expectAsFresh(engine, c.what);
  }
}

TEST_F(KeptLayoutTest, APressAfterAMoveLandsWhereTheButtonIsNow) {
  Button& b = *button->getComponent<Button>();
  b.onClick.push_back(event("Click"));
  frame();
  // The panel was placed 300 across and 200 down, and y points up here, so the button shifts 400
  // right and 200 down. At 120 by 60 it no longer overlaps its old rect, and a press tested
  // against that one would miss.
  panel->getComponent<UiRect>()->setAnchoredPosition({700, -400});
  // The frame has to run before the rect is read, or the press would be aimed at the old place.
  const ui::ScreenRect now = [&] {
    frame();
    return button->getComponent<UiRect>()->rect();
  }();
  EXPECT_EQ(now.x, UiLayout(engine, 1280, 720).find(button)->rect.x);
  // Press and release arrive in one frame, and onClick alone is bound, so a single call is
  // expected.
  frame({S::mouseDown(1, now.center()), S::mouseUp(1, now.center())});
  EXPECT_EQ(probe->calls, std::vector<std::string>{"click"});
}

}  // namespace
}  // namespace fo::test
