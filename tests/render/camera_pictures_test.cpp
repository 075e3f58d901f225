// A camera drawn through offscreen pictures (a mini map): a new picture
// comes at the camera's rate or when it moves across its view, turns its
// line of sight or widens its view, and in between its rectangle shows the
// last picture as the camera now sees it, turned and shifted.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "render_support.h"

namespace fo::test {
namespace {

constexpr float kDt = 1.0f / 60;

// A 4 x 4 board of 10 m tiles, each its own flat colour, under a camera
// 30 m up looking straight down, north up.
struct MapRig {
  explicit MapRig(Window& window) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        Object& o = engine.createObject("Tile");
        // Tile centres fall at -15, -5, 5 and 15, so the board is centred under the camera and
        // spans -20 to 20 each way.
        o.transform().setPosition({i * 10.0f - 15, 0, j * 10.0f - 15});
        auto& m = o.addComponent<MeshRenderer>();
        m.mesh = "plane";
        m.meshSize = {10, 1, 10};
        // Red follows the column and green the row, giving 16 different colours, so a shifted or
        // turned picture cannot pass for the right one.
        m.color = {i / 3.0f, j / 3.0f, 0.5f, 1};
        m.unlit = true;
      }
    map = &engine.createObject("Map").addComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 12;
    map->clearFlags = ClearFlags::SolidColor;
    map->fog = false;
    map->nearClip = 1;
    map->farClip = 100;
    map->targetSize = 256;
    map->transform().setPosition({0, 30, 0});
    look(0);
    // Creation can fail and leave this null, so each test asserts on `renderer` before it calls
    // pictures() or shot(), which use it unchecked.
    renderer = RenderSystem::create(engine, window);
    if (renderer) engine.addSystem(renderer.get(), kRenderOrder);
  }
  // Members go in reverse order, the renderer before the engine, so it is taken off the engine
  // first; otherwise the engine would be left with a pointer to a dead system.
  ~MapRig() {
    if (renderer) engine.removeSystem(renderer.get());
  }
  // Straight down, with the top of the view `degrees` clockwise from north.
  void look(float degrees) {
    const float r = glm::radians(degrees);
    // The up vector carries the heading, since the view direction is straight down: 0 degrees puts
    // +z at the top, 90 puts +x there.
    map->transform().setRotation(math::lookRotation({0, -1, 0}, {std::sin(r), 0, std::cos(r)}));
  }
  // Draws one frame and returns how many pictures were taken in it, so each call also moves time
  // on by kDt.
  int pictures() {
    engine.frame(kDt);
    return renderer->lastFrame().cameraPictures;
  }
  Image shot(const std::string& name) {
    const std::string path = tempPath(name);
    EXPECT_TRUE(renderer->writeScreenshot(path));
    return readPng(path);
  }

  Engine engine;
  Camera* map = nullptr;
  std::unique_ptr<RenderSystem> renderer;
};

TEST(CameraPictures, ANewPictureComesAtTheRateSetOrWhenTheViewOutgrowsTheLastOne) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  {
    // The inner scope ends this rig before the cases below build theirs on the same window.
    MapRig rig(*window);
    ASSERT_NE(rig.renderer, nullptr);
    rig.map->refreshInterval = 0.25f;
    int taken = 0;
    for (int i = 0; i < 60; ++i) taken += rig.pictures();
    EXPECT_EQ(taken, 4) << "a still camera: four pictures a second at 0.25 s";
    rig.map->targetSize = 0;
    EXPECT_EQ(rig.pictures(), 0) << "without a target size the camera draws straight";
  }

  struct Case {
    const char* what;
    std::function<void(MapRig&)> change;
    bool newPicture;
  };
  // Each change is judged against a refresh distance of 4 m across the view. Moving 3 m in x stays
  // below it, and 3 m in both x and z is about 4.24 m and goes over. The 20 m climb lies along the
  // line of sight and does not count.
  const Case cases[] = {
      {"nothing changes", [](MapRig&) {}, false},
      {"moved less than the refresh distance", [](MapRig& r) { r.map->transform().setPosition({3, 30, 0}); }, false},
      {"moved further", [](MapRig& r) { r.map->transform().setPosition({3, 30, 3}); }, true},
      {"moved along its line of sight", [](MapRig& r) { r.map->transform().setPosition({0, 50, 0}); }, false},
      {"turned about its line of sight", [](MapRig& r) { r.look(135); }, false},
      {"tilted its line of sight",
       [](MapRig& r) { r.map->transform().setRotation(math::lookRotation(glm::normalize(Vec3(0.2f, -1, 0)), {0, 0, 1})); },
       true},
      {"widened its view", [](MapRig& r) { r.map->orthographicSize = 20; }, true},
      {"narrowed its view a little", [](MapRig& r) { r.map->orthographicSize = 11.5f; }, false},
      {"switched off and on", [](MapRig& r) {
         r.map->setEnabled(false);
         // The renderer has to draw a frame with the camera off; switching it off and on between
         // two frames would go unnoticed.
         r.pictures();
         r.map->setEnabled(true);
       }, true},
  };
  for (const Case& c : cases) {
    MapRig rig(*window);
    ASSERT_NE(rig.renderer, nullptr);
    // At 1000 s the rate cannot trigger a picture in these few frames, so a new one can only come
    // from the change.
    rig.map->refreshInterval = 1000;
    rig.map->refreshDistance = 4;
    ASSERT_EQ(rig.pictures(), 1) << "the first frame takes one";
    ASSERT_EQ(rig.pictures(), 0);
    c.change(rig);
    EXPECT_EQ(rig.pictures(), c.newPicture ? 1 : 0) << c.what;
  }
}

// Share of pixels that differ by more than a tenth in some channel.
float differing(const Image& a, const Image& b) {
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Color p = a.at(x, y), q = b.at(x, y);
      // The whole condition adds 0 or 1, so a pixel counts once however many channels differ.
      n += std::abs(p.r - q.r) > 0.1f || std::abs(p.g - q.g) > 0.1f || std::abs(p.b - q.b) > 0.1f;
    }
  return static_cast<float>(n) / static_cast<float>(a.width * a.height);
}

TEST(CameraPictures, BetweenPicturesTheViewShowsWhatDrawingStraightWould) {
  registerComponentsOnce();
  struct Case {
    const char* what;
    Vec3 position;
    float heading;
  };
  // The last case moves about 3.2 m across the view, under the 4 m set below, so the old picture
  // must still serve.
  const Case cases[] = {
      {"as taken", {0, 30, 0}, 0},
      {"turned a quarter", {0, 30, 0}, 90},
      {"turned and moved", {2, 30, -2.5f}, 210},
  };
  for (const bool gles : {false, true}) {
    FO_WINDOW_OR_SKIP(window, gles);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (gles ? ", GLES" : ", GL"));
      MapRig rig(*window);
      ASSERT_NE(rig.renderer, nullptr);
      rig.map->refreshInterval = 1000;
      rig.map->refreshDistance = 4;
      ASSERT_EQ(rig.pictures(), 1);
      rig.map->transform().setPosition(c.position);
      rig.look(c.heading);
      ASSERT_EQ(rig.pictures(), 0) << "the view stays within the last picture";
      const Image shown = rig.shot("map_picture.png");
      // Same pose, now drawn without a picture: a frame must run before the shot so that the
      // screenshot shows the new mode.
      rig.map->targetSize = 0;
      rig.pictures();
      const Image straight = rig.shot("map_straight.png");
      ASSERT_EQ(shown.width, straight.width);
      // Two blank images would also match each other, so the picture must first show the board.
      EXPECT_GT(shown.distinctColors(), 8) << "the board's tiles";
      EXPECT_LT(differing(shown, straight), 0.03f) << "only the tiles' edges blur";
    }
  }
}

}  // namespace
}  // namespace fo::test
