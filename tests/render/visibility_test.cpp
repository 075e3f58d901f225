// Became-visible / became-invisible as renderers enter and leave the main
// camera's view, with the GL renderer (culling) and the null renderer
// (everything enabled counts as seen).
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "render_support.h"

namespace fo::test {
namespace {

using Events = std::vector<std::string>;

struct Scene {
  Engine engine;
  Object* box = nullptr;
  MeshRenderer* renderer = nullptr;
  VisibilityProbe* probe = nullptr;

  Scene() {
    engine.createObject("Camera").addComponent<Camera>();
    box = &engine.createObject("Box");
    box->transform().setLocalPosition({0, 0, 10});
    renderer = &box->addComponent<MeshRenderer>();
    probe = &box->addComponent<VisibilityProbe>();
  }
  void frame() { engine.frame(1.0f / 60); }
};

TEST(Visibility, CullingReportsEnteringAndLeavingTheView) {
  registerComponentsOnce();
  FO_WINDOW_OR_SKIP(window, false);
  Scene s;
  auto gl = RenderSystem::create(s.engine, *window);
  ASSERT_NE(gl, nullptr);
  s.engine.addSystem(gl.get(), kRenderOrder);

  struct Step {
    const char* what;
    Vec3 position;
    Events expected;  // all events so far
  };
  const Step steps[] = {
      {"in front", {0, 0, 10}, {"visible"}},
      {"still in front, moved a little", {1, 0, 12}, {"visible"}},
      {"behind the camera", {0, 0, -10}, {"visible", "invisible"}},
      {"far off to the side", {500, 0, 10}, {"visible", "invisible"}},
      {"beyond the far clip", {0, 0, 5000}, {"visible", "invisible"}},
      {"back in view", {0, 0, 10}, {"visible", "invisible", "visible"}},
      {"overlapping the right edge of the view", {8.1f, 0, 10}, {"visible", "invisible", "visible"}},
  };
  for (const Step& step : steps) {
    s.box->transform().setLocalPosition(step.position);
    s.frame();
    EXPECT_EQ(s.probe->events, step.expected) << step.what;
  }
  s.renderer->setEnabled(false);
  s.frame();
  EXPECT_EQ(s.probe->events.back(), "invisible") << "a disabled renderer is out of sight";
  EXPECT_FALSE(s.renderer->isVisible());
}

TEST(Visibility, NullRendererCountsEveryEnabledRendererAsSeen) {
  registerComponentsOnce();
  Scene s;
  s.box->transform().setLocalPosition({0, 0, -10});  // behind: still "seen" without a view
  NullRenderer null(s.engine);
  s.engine.addSystem(&null, kRenderOrder);
  s.frame();
  s.frame();
  EXPECT_EQ(s.probe->events, (Events{"visible"}));
  s.renderer->setEnabled(false);
  EXPECT_EQ(s.probe->events, (Events{"visible", "invisible"}));
  s.renderer->setEnabled(true);
  s.frame();
  EXPECT_EQ(s.probe->events, (Events{"visible", "invisible", "visible"}));
}

// What an object hears as it is destroyed: its renderer's switching off
// does not announce it out of sight (the parts it would update may be gone).
class FarewellProbe : public Component {
 public:
  static void describe(TypeBuilder<FarewellProbe>& t) { t.name("FarewellProbe"); }
  void onBecameInvisible() override { heard->push_back("invisible"); }
  void onDestroy() override { heard->push_back("destroyed"); }
  Events* heard = nullptr;
};

TEST(Visibility, AnObjectBeingDestroyedIsNotToldItLeftTheView) {
  registerComponentsOnce();
  Scene s;
  NullRenderer null(s.engine);
  s.engine.addSystem(&null, kRenderOrder);
  Events heard;
  s.box->addComponent<FarewellProbe>().heard = &heard;
  s.frame();
  s.engine.destroy(s.box);
  s.frame();
  EXPECT_EQ(heard, (Events{"destroyed"}));
}

}  // namespace
}  // namespace fo::test
