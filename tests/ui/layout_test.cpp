/*
 * Checks where rects land for a given window size, and what the draw list holds in which order.
 * The tests build a small tree under a canvas, run a frame and only then read rects or items,
 * because the frame is what produces them. Anchors, pivots and anchored positions have y pointing
 * up, while the resulting rects are in pixels with y down from the top left. Red values, texts and
 * sprite names identify the items in the expected lists.
 */
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

struct Expect {
  float x, y, w, h;
};

// The tolerance covers expected values that are rounded to three decimals, as in the case scaled
// by the square root of 2.
void expectRect(ui::ScreenRect r, Expect e, const std::string& what) {
  EXPECT_NEAR(r.x, e.x, 1e-3) << what;
  EXPECT_NEAR(r.y, e.y, 1e-3) << what;
  EXPECT_NEAR(r.w, e.w, 1e-3) << what;
  EXPECT_NEAR(r.h, e.h, 1e-3) << what;
}

TEST_F(UiTest, AnchoredRectsFollowTheWindowEdgesAndScale) {
  UiRect& corner = engine.createObject("Corner", canvas).addComponent<UiRect>();
  corner.setAnchors({1, 0}, {1, 0});  // bottom-right corner
  corner.setPivot({1, 0});
  corner.setSize({100, 50});
  UiRect& bar = engine.createObject("Bar", canvas).addComponent<UiRect>();
  bar.setAnchorMin({0, 1});  // stretched along the top, 20 in from each side
  bar.setAnchorMax({1, 1});
  bar.setPivot({0.5f, 1});
  // Between anchors a full width apart the size is a difference: 1280 - 40 = 1240, and the centred
  // pivot leaves 20 at each end.
  bar.setSize({-40, 30});
  UiRect& inner = engine.createObject("Inner", &bar.object()).addComponent<UiRect>();
  // Held to the middle of the bar's left edge: at scale 1, x is 20 + 10 = 30 and y is (30 - 20) /
  // 2 = 5.
  inner.setAnchors({0, 0.5f}, {0, 0.5f});
  inner.setPivot({0, 0.5f});
  inner.setAnchoredPosition({10, 0});
  inner.setSize({20, 20});

  struct Case {
    int w, h;
    Expect corner, bar, inner;
  };
  // The scales are 1, 2 and sqrt(2 * 1) = 1.414. In the last case the corner's 100x50 becomes
  // 141.421x70.711 and still touches the right and bottom edges.
  const Case cases[] = {
      {1280, 720, {1180, 670, 100, 50}, {20, 0, 1240, 30}, {30, 5, 20, 20}},
      {2560, 1440, {2360, 1340, 200, 100}, {40, 0, 2480, 60}, {60, 10, 40, 40}},
      // Width and height weigh the same: twice as wide alone scales by sqrt 2.
      {2560, 720, {2560 - 141.421f, 720 - 70.711f, 141.421f, 70.711f}, {28.284f, 0, 2503.431f, 42.426f},
       {28.284f + 14.142f, 7.071f, 28.284f, 28.284f}},
  };
  for (const Case& c : cases) {
    ui.setScreenSize(c.w, c.h);
    frame();
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    expectRect(corner.rect(), c.corner, what + " corner");
    expectRect(bar.rect(), c.bar, what + " bar");
    expectRect(inner.rect(), c.inner, what + " inner");
  }
}

TEST_F(UiTest, WindowResizeEventsSetTheScreenSize) {
  InputEvent resize{InputEventKind::WindowResized, ""};
  resize.x = 640;
  resize.y = 360;
  frame({resize});
  // 640x360 is half of 1280x720, the size at which the scale is 1.
  EXPECT_FLOAT_EQ(canvas->getComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_EQ(ui::currentDrawList(engine).screenWidth, 640);
}

TEST_F(UiTest, DrawOrderFollowsCanvasesThenHierarchy) {
  // The red value labels the quad: times 100 and rounded, 0.1 appears as "10" in the list.
  // Rounding is needed because such fractions are not exact in floating point.
  auto quad = [&](Object& parent, const char* name, Color c) {
    Object& o = engine.createObject(name, &parent);
    o.addComponent<Image>().setColor(c);
    return &o;
  };
  Object& overlayTop = engine.createObject("Top");
  overlayTop.addComponent<Canvas>().sortOrder = 5;
  Object& behind = engine.createObject("Behind");
  // A camera-space canvas is drawn before the overlay ones, so even an order of 99 does not bring
  // it in front.
  behind.addComponent<Canvas>().renderMode = Canvas::RenderMode::CameraSpace;
  behind.getComponent<Canvas>()->sortOrder = 99;

  quad(overlayTop, "T", {0.5f, 0, 0, 1});
  Object* a = quad(*canvas, "A", {0.1f, 0, 0, 1});
  quad(*a, "A child", {0.2f, 0, 0, 1});
  quad(*canvas, "B", {0.3f, 0, 0, 1});
  quad(*canvas, "Hidden", {0.35f, 0, 0, 1})->setActive(false);
  // With an alpha of 0 it gets no item at all.
  quad(*canvas, "Clear", {0.36f, 0, 0, 0});
  quad(behind, "C", {0.05f, 0, 0, 1});
  Text& label = engine.createObject("Label", a).addComponent<Text>();
  label.setText("37/40");
  label.setFontSize(20);

  ui.setScreenSize(2560, 1440);
  frame();
  std::vector<std::string> order;
  for (const ui::DrawItem& item : ui::currentDrawList(engine).items)
    order.push_back(item.isText ? item.text.text : std::to_string(static_cast<int>(item.quad.color.r * 100 + 0.5f)));
  // A parent precedes its children, and a whole subtree precedes the next sibling: A, its child,
  // its label, then B. The canvas with order 5 comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"5", "10", "20", "37/40", "30", "50"}));
  const ui::DrawItem& text = ui::currentDrawList(engine).items[3];
  // The font size of 20 is doubled, as a 2560x1440 window gives a scale of 2.
  EXPECT_FLOAT_EQ(text.text.size, 40) << "text scales with the canvas";
  EXPECT_FLOAT_EQ(text.text.w, 2560) << "text without a rect fills its parent's";
}

// Canvases are kept as they wake, not found by walking the scene: the draw
// order must still follow the hierarchy, and nesting and inactive parents
// must still count.
TEST_F(UiTest, CanvasesOfOneSortOrderDrawInHierarchyOrderWhicheverWokeFirst) {
  auto quad = [&](Object& parent, float red) { engine.createObject("Quad", &parent).addComponent<Image>().setColor({red, 0, 0, 1}); };
  Object& first = engine.createObject("First");
  // Switched off before the canvas is added, so the canvas does not wake until the object is
  // turned on below, after the one under Second.
  first.setActive(false);
  first.addComponent<Canvas>();
  quad(first, 0.4f);
  Object& group = engine.createObject("Group", &engine.createObject("Second"));
  group.addComponent<Canvas>();
  quad(group, 0.6f);
  Object& inner = engine.createObject("Inner", &group);
  inner.addComponent<Canvas>().sortOrder = -50;  // nested: drawn in its place in the outer canvas
  quad(inner, 0.7f);
  Object& off = engine.createObject("Off");
  // Disabling the outer canvas must hide what the nested one draws too, so 80 appears in none of
  // the lists.
  off.addComponent<Canvas>().setEnabled(false);
  Object& hiddenInner = engine.createObject("HiddenInner", &off);
  hiddenInner.addComponent<Canvas>();
  quad(hiddenInner, 0.8f);

  auto order = [&] {
    frame();
    std::vector<int> reds;
    for (const ui::DrawItem& item : ui::currentDrawList(engine).items)
      reds.push_back(static_cast<int>(item.quad.color.r * 100 + 0.5f));
    return reds;
  };
  // Sorted among the outer canvases, Inner's -50 would put 70 first; nested, it follows its
  // group's own quad.
  EXPECT_EQ(order(), (std::vector<int>{60, 70}));
  first.setActive(true);  // wakes last, comes first in the hierarchy
  EXPECT_EQ(order(), (std::vector<int>{40, 60, 70}));
  // Inner is a child of the group and goes with it, taking 70 off the list as well as 60.
  engine.destroy(&group);
  EXPECT_EQ(order(), (std::vector<int>{40}));
}

// The draw list keeps last frame's items to refill: what changed since must
// show, and an item drawn as something else last frame carries none of it.
TEST_F(UiTest, TheDrawListShowsWhatChangedSinceTheLastFrame) {
  Object& counter = engine.createObject("Counter", canvas);
  Text& label = counter.addComponent<Text>();
  label.setText("30/90");
  Image& reticle = engine.createObject("Reticle", canvas).addComponent<Image>();
  reticle.setSprite("crosshair_enemy");
  // Each entry also prints the half its kind does not use, after the bar, where leftovers from the
  // last frame would show.
  auto drawn = [&] {
    frame();
    std::vector<std::string> out;
    for (const ui::DrawItem& item : ui::currentDrawList(engine).items)
      out.push_back(item.isText ? "text " + item.text.text + "|" + item.quad.sprite
                                : "quad " + item.quad.sprite + "|" + item.text.text);
    return out;
  };
  EXPECT_EQ(drawn(), (std::vector<std::string>{"text 30/90|", "quad crosshair_enemy|"}));
  label.setText("29/90");
  reticle.setSprite("crosshair");
  EXPECT_EQ(drawn(), (std::vector<std::string>{"text 29/90|", "quad crosshair|"}));
  // The counter goes and a plain shape made this frame comes: each item now
  // draws what the other did.
  counter.setActive(false);
  engine.createObject("Dot", canvas).addComponent<Image>();
  EXPECT_EQ(drawn(), (std::vector<std::string>{"quad crosshair|", "quad |"}));
  // Back on, the counter returns to its place ahead of the reticle, since the hierarchy decides
  // and not the time of activation.
  counter.setActive(true);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"text 29/90|", "quad crosshair|", "quad |"}));
}

TEST_F(UiTest, DrawListIsEmptyWithoutAUiSystem) {
  // This engine has no UiSystem, yet asking for its draw list must give an empty one.
  Engine other;
  EXPECT_TRUE(ui::currentDrawList(other).items.empty());
}

}  // namespace
}  // namespace fo::test
