/*
 * Loads UI scenes written as JSON and checks both outcomes: a good scene answers touches through
 * the operations its data names, and a bad one gives a load error with the place and the reason.
 * The text goes through a temporary file because the loader takes a path. Probe is registered
 * beside the UI components, as it supplies the operations the buttons call.
 */
#include <filesystem>
#include <fstream>

#include "platform/ui/register.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace fo::test {
namespace {

// Loads `json` as a scene file and returns its errors.
std::vector<LoadError> loadScene(Engine& engine, const std::string& json) {
  // Component types have to be known before the loader meets their names; this repeats with every
  // load in the process.
  registerUiComponents();
  ComponentRegistry::add<Probe>();
  const auto path = std::filesystem::temp_directory_path() / "fo_ui_scene_test.json";
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before it is loaded.
  std::ofstream(path) << json;
  auto errors = engine.scenes().loadSceneFileNow(path.string());
  std::filesystem::remove(path);
  return errors;
}

// The Hold entries give no "arg" and so receive the press flag, while Zoom brings its own 3.
// Targets are paths from the scene's root, so the button reaches Bridge outside its own canvas.
constexpr const char* kScene = R"({"name": "hud", "objects": [
  {"name": "Bridge", "components": [{"type": "Probe"}]},
  {"name": "Hud", "components": [{"type": "Canvas", "referenceWidth": 640, "referenceHeight": 360}],
   "children": [
     {"name": "Fire", "components": [
       {"type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "size": [80, 80]},
       {"type": "Image", "shape": 2, "color": "#ff000080"},
       {"type": "Button", "onDown": [{"target": "/Bridge", "op": "Hold"}],
        "onUp": [{"target": "/Bridge", "op": "Hold"}], "onClick": [{"target": "/Bridge", "op": "Zoom", "arg": 3}]}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "FIRE", "align": 2}]}]}
   ]}
]})";

TEST(UiSceneData, ButtonsBindToOperationsFromData) {
  Engine engine;
  InputSystem input(engine);
  UiSystem ui(engine, input);
  for (const LoadError& e : loadScene(engine, kScene)) ADD_FAILURE() << e.text();
  Probe* probe = engine.findByName("Bridge")->getComponent<Probe>();
  // Reference 640x360 in a 1280x720 window: the 80 px button is 160 px in the corner.
  input.feed(S::touchDown(1, {1200, 640}));
  // Fed events take effect when a frame runs. At scale 2 the button covers x 1120 to 1280 and y
  // 560 to 720, which puts the touch at its centre.
  engine.frame(1.0f / 60.0f);
  input.feed(S::touchUp(1, {1200, 640}));
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"hold on", "hold off", "zoom 3.000000"}));

  const auto& items = ui.drawList().items;
  // One item for the button's image and one for its label. Another count ends the test here, as
  // both are indexed below.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].quad.shape, ui::Shape::Circle);
  EXPECT_NEAR(items[0].quad.x, 1120, 1e-3);
  EXPECT_EQ(items[1].text.align, ui::Align::Right);
}

TEST(UiSceneData, BadUiDataIsALoadErrorWithItsPath) {
  struct Case {
    const char* component;
    const char* path;
    const char* reason;
  };
  // An unknown operation is reported at the entry's target, but a missing target at the entry
  // itself. Paths must match in full, reasons only in part.
  const Case cases[] = {
      {R"({"type": "Button", "onClick": [{"target": "/Bridge", "op": "Clik"}]})",
       "/objects/1/components/0/onClick/0/target", "operation \"Clik\""},
      {R"({"type": "Button", "onClick": [{"target": "/Nowhere", "op": "Click"}]})",
       "/objects/1/components/0/onClick/0/target", "no object"},
      {R"({"type": "Button", "onClick": [{"op": "Click"}]})", "/objects/1/components/0/onClick/0", "\"target\""},
      {R"({"type": "Image", "shape": 9})", "/objects/1/components/0/shape", "0 to 5"},
      {R"({"type": "Canvas", "renderMode": 2})", "/objects/1/components/0/renderMode", "0 to 1"},
  };
  for (const Case& c : cases) {
    Engine engine;
    // Bridge is object 0, so the component under test is at /objects/1/components/0. Having it
    // there makes the misspelt operation the only thing wrong in the first case.
    const std::string scene = std::string(R"({"name": "bad", "objects": [
      {"name": "Bridge", "components": [{"type": "Probe"}]},
      {"name": "Thing", "components": [)") + c.component + "]}]}";
    const auto errors = loadScene(engine, scene);
    // One mistake must give one error, with no others following from it.
    ASSERT_EQ(errors.size(), 1u) << c.component;
    EXPECT_EQ(errors[0].path, c.path) << errors[0].text();
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].text();
  }
}

}  // namespace
}  // namespace fo::test
