#include "anim_fixture.h"
#include "platform/anim/anim_components.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"

namespace fo::test {
namespace {

// A clip swinging the child "Leg" of a figure round and round, with a hook
// at half way.
ClipPtr swing(const std::string& wrap) {
  return clipFrom(R"({"name": "swing", "length": 1, "wrap": ")" + wrap + R"(",
    "tracks": [{"path": "Leg", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]]},
               {"path": "Leg", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}],
    "events": [{"time": 0.5, "op": "Mark", "arg": 0}]})");
}

PoseLod bands() {
  PoseLod lod;
  lod.bands = {{15, 2}, {35, 4}};
  lod.offscreenEvery = 8;
  lod.aimDegrees = 5;
  lod.radius = 1;
  return lod;
}

// A camera at the origin looking along +z, and figures placed round it.
class Lod : public ::testing::Test {
 protected:
  Lod() { engine.createObject("Eye").addComponent<Camera>(); }

  Object& figure(Vec3 at) {
    Object& o = engine.createObject("Figure");
    engine.createObject("Leg", &o);
    o.transform().setPosition(at);
    return o;
  }
  Animator& animated(Vec3 at, const PoseLod& lod) {
    Object& o = figure(at);
    o.setActive(false);
    Animator& a = o.addComponent<Animator>();
    a.states = {{"Swing", {swing("loop")}, 1, true}};
    a.lod = lod;
    o.setActive(true);
    return a;
  }
  // Frames out of `frames` on which the figure's leg took a new pose.
  int posed(Object& o, int frames) {
    const Transform& leg = o.find("Leg")->transform();
    int n = 0;
    for (int i = 0; i < frames; ++i) {
      const uint64_t before = leg.localStamp();
      engine.frame(1.0f / 60);
      n += leg.localStamp() != before;
    }
    return n;
  }
  // Towards +z, `degrees` to the right of the camera's forward.
  static Vec3 at(float metres, float degrees) {
    const float r = glm::radians(degrees);
    return Vec3{std::sin(r), 0, std::cos(r)} * metres + Vec3{0, -1, 0};
  }
  Engine engine;
};

TEST_F(Lod, AFigureIsPosedAtItsBandsRate) {
  const struct {
    const char* where;
    Vec3 at;
    int posed;  // of 48 frames
  } cases[] = {
      {"near, off the crosshair", at(8, 25), 48},
      {"in the second band", at(20, 25), 24},
      {"in the far band", at(40, 25), 12},
      {"far, in the crosshair", at(40, 2), 48},
      {"far, out of view behind", at(40, 180), 6},
      {"near, out of view", at(8, 180), 6},
  };
  for (const auto& c : cases) {
    Animator& a = animated(c.at, bands());
    engine.frame(1.0f / 60);  // the first frame always poses
    EXPECT_EQ(posed(a.object(), 48), c.posed) << c.where;
    a.object().setActive(false);
  }
  Animator& none = animated(at(40, 25), PoseLod{});
  EXPECT_EQ(posed(none.object(), 48), 48) << "without bands, every frame";
}

// Posed every fourth frame, a looping clip still calls its hook once a loop
// and on the very frame playback passes it, as one posed every frame does;
// when posed, its pose is the one of this frame.
TEST_F(Lod, EventsComeOnTimeOncePerLoopWhileThePoseWaits) {
  Animator& far = animated(at(40, 25), bands());
  Animator& near = animated(at(8, 25), bands());
  Hooks& farHooks = far.object().addComponent<Hooks>();
  Hooks& nearHooks = near.object().addComponent<Hooks>();
  const Transform& farLeg = far.object().find("Leg")->transform();
  const Transform& nearLeg = near.object().find("Leg")->transform();
  int samePose = 0;
  for (int frame = 0; frame < 600; ++frame) {
    engine.frame(1.0f / 60);
    ASSERT_EQ(farHooks.marks.size(), nearHooks.marks.size()) << "at frame " << frame;
    samePose += farLeg.localPosition() == nearLeg.localPosition();
  }
  EXPECT_EQ(nearHooks.marks.size(), 10u);
  EXPECT_NEAR(samePose, 150, 1) << "posed a quarter of the frames, each time at this frame's time";
}

// A once clip ending between two poses still leaves its last pose, for a
// figure on each frame of the band's four.
TEST_F(Lod, AClipEndingBetweenPosesHoldsItsLastPose) {
  std::vector<ClipPlayer*> players;
  for (int i = 0; i < 4; ++i) {
    Object& o = figure(at(40, 25));
    o.setActive(false);
    ClipPlayer& p = o.addComponent<ClipPlayer>();
    p.clips = {AnimClipRef{swing("once")}};
    p.lod = bands();
    o.setActive(true);
    stepFrames(engine, 1);  // each starts a frame after the one before
    players.push_back(&p);
  }
  stepFrames(engine, 70);
  for (ClipPlayer* p : players) {
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->object().find("Leg")->transform().localPosition(), (Vec3{1, 0, 0}));
  }
}

// Bands in data: each fault is reported at its place in the scene, and a
// good one reads as written.
TEST(LodData, FaultsNameTheirPlace) {
  registerAnimComponents();
  ScratchDir dir("lod");
  const std::string scene = dir.write("level.json", R"({"name": "level", "objects": [
      {"name": "Good", "components": [{"type": "Animator", "lod": {"bands": [{"distance": 10, "every": 2},
          {"distance": 30, "every": 4}], "offscreenEvery": 8, "aimDegrees": 5, "center": [0, 1, 0], "radius": 1.2}}]},
      {"name": "Bad", "components": [{"type": "ClipPlayer", "lod": {"bands": [{"distance": 30, "every": 0},
          {"distance": 10, "every": 2}, {"every": 2}, 5], "offscreenEvery": -1, "aimDegrees": 120,
          "radius": -1, "range": 3}}]}]})");
  Engine engine;
  engine.scenes().setContentDir(dir.path);
  const std::vector<LoadError> errors = engine.scenes().loadSceneFileNow(scene);
  std::vector<std::string> places;
  for (const LoadError& e : errors) places.push_back(e.path);
  const std::string lod = "/objects/1/components/0/lod";
  for (const std::string& place : {lod + "/bands/0/every", lod + "/bands/1/distance", lod + "/bands/2",
                                   lod + "/bands/3", lod + "/offscreenEvery", lod + "/aimDegrees", lod + "/radius",
                                   lod + "/range"})
    EXPECT_NE(std::find(places.begin(), places.end(), place), places.end()) << "no fault at " << place;
  for (const LoadError& e : errors) EXPECT_EQ(e.path.rfind(lod, 0), 0u) << e.text() << ": the good one has none";
  const PoseLod& good = engine.findByName("Good")->getComponent<Animator>()->lod;
  ASSERT_EQ(good.bands.size(), 2u);
  EXPECT_EQ(good.bands[1].every, 4);
  EXPECT_EQ(good.offscreenEvery, 8);
  EXPECT_FLOAT_EQ(good.radius, 1.2f);
}

}  // namespace
}  // namespace fo::test
