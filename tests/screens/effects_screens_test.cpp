// Pictures of the mini map and of what shots leave, taken through the whole
// app under a display: the map shows the ground from above with the
// player's arrow and the enemies near; shots fired with the mouse at cover
// and at the ground draw tracers, sparks, dust and bullet holes. The files
// stay in screenshots/ of the build folder and their names are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "e2e/aiming.h"
#include "game/controls/input_control.h"
#include "game/menus/start_level.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/random.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_rect.h"
#include "screens/pictures.h"

namespace fo::app {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 30.0f;
constexpr Vec2 kScreenCentre{640, 360};

// One level in a window, stepped frame by frame with scripted input.
struct Window {
  explicit Window(int mode, int level) : stack(options()) {
    random().seed(2);  // the same gun first and the same spread each run
    EXPECT_FALSE(stack.headless()) << "a display is set but no window opened";
    EXPECT_TRUE(stack.engine.scenes().loadBuildList().empty());
    game::startLevel(stack.engine, mode, level, true);
    seconds(2.5f);  // the load, the intro banner's first moments and the first draw
  }
  static Options options() {
    Options o;
    o.contentDir = FO_CONTENT_DIR;
    o.saveDir = (fs::temp_directory_path() / "fieldops-effect-screens").string();
    return o;
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) {
      stack.pumpEvents();
      stack.engine.frame(kDt);
    }
  }
  uint64_t frame() { return stack.engine.time().frameCount; }
  std::string shot(const std::string& name) {
    const std::string file = "screenshots/" + name + ".png";
    EXPECT_TRUE(stack.renderer->writeScreenshot(file));
    std::printf("screenshot: %s\n", fs::absolute(file).c_str());
    return file;
  }
  game::WeaponBehavior* held() {
    WeaponRack& rack = *game::InputControl::ins->weaponRack;
    Object* o = rack.weaponOrder[static_cast<size_t>(rack.currentWeapon)].get();
    return o ? o->getComponent<game::WeaponBehavior>() : nullptr;
  }
  // Through the on-screen switch button until a gun with a tracer is drawn.
  bool drawAFirearm() {
    for (int i = 0; i < 13 && !(held() && held()->tracerEffect); ++i) {
      const bool a = stack.engine.findByName("Player/TouchControls/A")->activeInHierarchy();
      const std::string path = std::string("Player/TouchControls/") + (a ? "A" : "B") + "/NextGun";
      const Vec2 at = stack.engine.findByName(path)->getComponent<UiRect>()->rect().center();
      script.atFrame(frame() + 1, ScriptedInput::touchDown(5, at)).atFrame(frame() + 3, ScriptedInput::touchUp(5, at));
      seconds(1.8f);
    }
    return held() && held()->tracerEffect;
  }
  void aimAlong(Vec3 way, float low) {
    auto* look = stack.engine.findByName("Player")->getComponent<LookController>();
    game::test::aimAlong(*look, held()->object(), way, low, [this](float t) { seconds(t); });
  }
  // `shots` clicks of the left mouse button, one every 0.2 s (a gun on
  // single shot fires once a click).
  void clickFire(int shots) {
    for (int i = 0; i < shots; ++i) {
      const uint64_t at = frame() + 1 + static_cast<uint64_t>(i) * 6;
      script.atFrame(at, ScriptedInput::mouseDown(1, kScreenCentre)).atFrame(at + 2, ScriptedInput::mouseUp(1, kScreenCentre));
    }
  }
  const RenderSystem::FrameStats& drawn() { return dynamic_cast<RenderSystem&>(*stack.renderer).lastFrame(); }

  PlatformStack stack;
  ScriptedInput script{stack.engine, stack.input};
};

class EffectScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    registerAllComponents();
    setStore(std::make_unique<MemoryStore>());
    fs::create_directories("screenshots");
  }
};

// The part of the window the mini map's camera draws, in picture pixels
// (top-left origin).
struct Box {
  int x0, y0, x1, y1;
};
Box mapBox(const Engine& e, int w, int h) {
  Camera* map = e.findByName("Player/MiniMapCamera")->getComponent<Camera>();
  const Vec4 r = map->rect;
  return {std::max(0, int(r.x * w)), std::max(0, int((1 - r.y - r.w) * h)), std::min(w, int((r.x + r.z) * w)),
          std::min(h, int((1 - r.y) * h))};
}

struct MapLook {
  int colours = 0;         // on a 4-pixel grid, 16 levels a channel
  Vec3 mean{0};            // 0..255 a channel
  bool arrow = false;      // yellow at the map's centre
  int enemyPixels = 0;     // pure red dots
};
MapLook lookAt(const Picture& p, Box b, Vec2 centre) {
  MapLook m;
  std::set<int> seen;
  double n = 0;
  for (int y = b.y0; y < b.y1; y += 2)
    for (int x = b.x0; x < b.x1; x += 2) {
      const unsigned char* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
      if ((x - b.x0) % 4 == 0 && (y - b.y0) % 4 == 0) seen.insert((c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16));
      m.mean += Vec3(c[0], c[1], c[2]);
      ++n;
      m.enemyPixels += c[0] > 200 && c[1] < 80 && c[2] < 80;
    }
  m.mean /= static_cast<float>(n);
  m.colours = static_cast<int>(seen.size());
  const unsigned char* c = &p.rgb[(static_cast<size_t>(centre.y) * p.width + static_cast<size_t>(centre.x)) * 3];
  m.arrow = c[0] > 200 && c[1] > 170 && c[2] < 120;
  return m;
}

TEST_F(EffectScreens, TheMiniMapShowsTheGroundThePlayerAndTheEnemiesNear) {
  struct Case {
    const char* name;
    int mode, level;
  };
  const Case cases[] = {{"minimap_green_valley", 1, 1}, {"minimap_snowy_pass_zombies", 3, 3},
                        {"minimap_dusk_quarry_challenge", 2, 7}};
  std::vector<Picture> maps;
  std::vector<Box> boxes;
  int enemiesSeen = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w(c.mode, c.level);
    const Picture p = load(w.shot(c.name));
    ASSERT_EQ(p.width, 1280);
    const Box b = mapBox(w.stack.engine, p.width, p.height);
    ASSERT_GT(b.x1 - b.x0, 100) << "the map keeps its place in the corner";
    ASSERT_GT(b.y1 - b.y0, 150);
    const Vec2 centre = w.stack.engine.findByName("Player/TouchControls/MiniMap")->getComponent<UiRect>()->rect().center();
    const MapLook m = lookAt(p, b, centre);
    EXPECT_GT(m.colours, 12) << "the ground's shades, not a plain box";
    EXPECT_TRUE(m.arrow) << "the player's arrow at the centre";
    enemiesSeen += m.enemyPixels > 0;
    if (c.level == 1) {
      EXPECT_GT(m.mean.y, m.mean.z) << "the valley's grass";
    } else if (c.level == 3) {
      EXPECT_GT(m.mean.x + m.mean.y + m.mean.z, 3 * 150) << "the pass's snow";
    }
    maps.push_back(p);
    boxes.push_back(b);
  }
  EXPECT_GT(enemiesSeen, 0) << "enemies near show as dots";
  for (size_t i = 0; i < maps.size(); ++i)
    for (size_t j = i + 1; j < maps.size(); ++j)
      EXPECT_GT(difference(maps[i], maps[j], boxes[i].x0, boxes[i].y0, boxes[i].x1, boxes[i].y1), 8)
          << cases[i].name << " and " << cases[j].name << " show the same map";
}

// The map's camera draws the ground offscreen only at the rate its template
// sets while the player stands still, not every frame.
TEST_F(EffectScreens, TheMiniMapRedrawsItsGroundAtTheRateItsCameraSets) {
  Window w(1, 1);
  const Camera& map = *w.stack.engine.findByName("Player/MiniMapCamera")->getComponent<Camera>();
  ASSERT_GT(map.targetSize, 0) << "the shipped map draws through a picture";
  ASSERT_GT(map.refreshInterval, kDt);
  int pictures = 0, frames = 0;
  for (; frames < 60; ++frames) {
    w.seconds(kDt);
    pictures += w.drawn().cameraPictures;
  }
  const float expected = static_cast<float>(frames) * kDt / map.refreshInterval;
  EXPECT_GE(pictures, static_cast<int>(expected) - 1);
  EXPECT_LE(pictures, static_cast<int>(expected) + 1);
}

// The map's picture is a few hundred pixels across: drawn at the detail it
// can show (coarse ground, no outlines) it sends well under the triangles
// the full detail would, and
// reads the same to the player. The two shots are a frame apart, the
// picture redrawn for each.
TEST_F(EffectScreens, TheMiniMapDrawsOnlyTheDetailItsPictureCanShow) {
  Window w(1, 1);
  Camera& map = *w.stack.engine.findByName("Player/MiniMapCamera")->getComponent<Camera>();
  ASSERT_TRUE(map.coarsePictures) << "the shipped map draws coarse";
  map.refreshInterval = 0;  // a new picture at every draw, the screenshot's too
  DrawCount drawn[2];
  Picture shots[2];
  for (const bool coarse : {true, false}) {
    map.coarsePictures = coarse;
    w.seconds(kDt);
    ASSERT_EQ(w.drawn().cameraPictures, 1);
    drawn[coarse] = w.drawn().pictures;
    shots[coarse] = load(w.shot(coarse ? "minimap_coarse" : "minimap_full_detail"));
  }
  EXPECT_LT(drawn[true].triangles * 4, drawn[false].triangles * 3) << drawn[true].triangles << " of " << drawn[false].triangles;
  EXPECT_GT(drawn[true].triangles, 0);
  const Box b = mapBox(w.stack.engine, shots[0].width, shots[0].height);
  EXPECT_LT(difference(shots[0], shots[1], b.x0, b.y0, b.x1, b.y1), 6) << "the coarse map looks as the full one";
}

TEST_F(EffectScreens, ShotsAtCoverAndTheGroundDrawTracersSparksDustAndHoles) {
  Window w(1, 1);
  ASSERT_TRUE(w.drawAFirearm());
  Vec3 aim;
  const Vec3 eye = Camera::main(w.stack.engine)->transform().position();
  ASSERT_NE(game::test::hardCover(w.stack.engine, eye, aim, 60, 1), nullptr);
  w.aimAlong(aim - eye, 3);
  const Picture before = load(w.shot("shots_before"));
  EXPECT_EQ(w.drawn().decals, 0);

  w.clickFire(5);
  w.seconds(0.84f);  // the fifth shot: its tracer in the air
  const Picture cover = load(w.shot("shots_cover"));
  EXPECT_GT(w.drawn().decals, 0) << "holes in the cover";
  w.seconds(0.5f);

  w.aimAlong({0, -1, 1.5f}, 0);
  w.seconds(0.1f);
  const int holesInView = w.drawn().decals;  // of the cover's, those still in view
  w.clickFire(4);
  w.seconds(1.5f);  // the dust settles on the holes
  const Picture ground = load(w.shot("shots_ground"));
  EXPECT_GT(w.drawn().decals, holesInView) << "holes in the ground too";

  // The marks sit in the middle of the view, where the shots went.
  EXPECT_GT(difference(before, cover, 440, 160, 840, 560), 1.0) << "the shots left nothing to see";
  EXPECT_GT(distinctColours(ground), 12);
}

}  // namespace
}  // namespace fo::app
