/*
 * Exercises the slow-motion bullet sequence: the hooks a camera animation calls, the props that
 * break, the bullet that flies to its target and the rig that parks beside an animal. Hooks are
 * called by name on an object, as an animation would do it, and their effect is read from the
 * engine's time scale and fixed step or from the other objects in the scene. Both time values
 * belong to the engine and last until something sets them again, so tests that change the scale
 * put it back to 1.
 */
#include <gtest/gtest.h>

#include "game/setpieces/bullet_time.h"
#include "game/setpieces/camera_bullet.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "setpieces_fixture.h"

namespace game::test {
namespace {

// Builds the whole sequence under one root and runs a frame before any hook is called, which gives
// the components their chance to start. The tests keep raw pointers to objects that the engine
// owns, so bullet must not be used after the hook that removes it; the test asks by name instead.
class BulletTime : public SetpieceTest {
 protected:
  void SetUp() override {
    SetpieceTest::SetUp();
    fo::Object& root = make("Sequence");
    build(root, [&] {
      cam = &make("BulletCam", &root).addComponent<stopCam>();
      bullet = &make("CameraBullet", &root);
      // Nothing here hands stopCam a pointer to the bullet, the enemy or the roar, so it has to
      // find them itself; they carry the tags Bullet and Enemy and the name Roar.
      bullet->tag = "Bullet";
      enemy = &make("Rhino", &root);
      enemy->tag = "Enemy";
      enemySound = &quietSource(*enemy);
      roarSound = &quietSource(make("Roar", &root));
      propA = &prop<Breaks>(make("Barrel", &root), "animb");
      propB = &prop<breakone>(make("Crate", &root), "animb2");
    });
    frames(1);
  }
  // A test that breaks off early may leave the scale at 0.008, so it is reset before the base
  // class cleans up.
  void TearDown() override {
    engine.setTimeScale(1);
    SetpieceTest::TearDown();
  }
  // With playOnAwake off, a source that is found playing must have been started by a hook.
  static fo::AudioSource& quietSource(fo::Object& o) {
    auto& s = o.addComponent<fo::AudioSource>();
    s.clip = {"explosion"};
    s.playOnAwake = false;
    return s;
  }
  // The two props get different trigger names, so a trigger meant for one has no transition to
  // fire in the other. The explosion starts inactive, which lets a test see the moment it is
  // switched on. The animator and the audio source are added before the prop component itself.
  template <class Prop>
  Prop& prop(fo::Object& o, const char* trigger) {
    auto& a = o.addComponent<fo::Animator>();
    a.states = {{"Whole"}, {"Broken"}};
    a.parameters = {{trigger, fo::AnimatorParameterType::Trigger}};
    a.transitions = {{.from = "Whole", .to = "Broken", .trigger = trigger}};
    quietSource(o);
    auto& p = o.addComponent<Prop>();
    fo::Object& blast = make("Explosion", &o);
    blast.setActive(false);
    p.isexplosio = &blast;
    return p;
  }
  // What the camera's animation does at a keyframe.
  void hook(const char* op) { ASSERT_EQ(cam->object().call(op), 1) << op; }

  stopCam* cam = nullptr;
  fo::Object *bullet = nullptr, *enemy = nullptr;
  fo::AudioSource *enemySound = nullptr, *roarSound = nullptr;
  Breaks* propA = nullptr;
  breakone* propB = nullptr;
};

TEST_F(BulletTime, HitRestoresTimeButLeavesTheTinyPhysicsStep) {
  EXPECT_EQ(stopCam::instance.get(), cam);
  hook("Slowstartbullet");
  EXPECT_FLOAT_EQ(engine.timeScale(), 0.008f);
  EXPECT_NEAR(engine.time().fixedStep, 0.00006f, 1e-9f);
  hook("AfterBulletHit");
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_NEAR(engine.time().fixedStep, 0.00006f, 1e-9f) << "the step stays until SlowEndbullet or CameraObjOff";
  // The time scale is back as soon as the hook returns, but the bullet's removal is checked only
  // after a frame.
  frames(1);
  EXPECT_FALSE(alive("CameraBullet"));
  frames(5);
  EXPECT_NEAR(engine.time().fixedStep, 0.00006f, 1e-9f) << "nothing else puts it back";

  hook("SlowEndbullet");
  EXPECT_FLOAT_EQ(engine.time().fixedStep, 0.045f);
  // Slows time a second time to test the other way out: CameraObjOff must restore both scale and
  // step without AfterBulletHit.
  hook("Slowstartbullet");
  hook("CameraObjOff");
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_FLOAT_EQ(engine.time().fixedStep, 0.045f);
  EXPECT_TRUE(enemySound->isPlaying());
  EXPECT_FALSE(roarSound->isPlaying());
  hook("DeathSoundStart");
  EXPECT_TRUE(roarSound->isPlaying());
}

TEST_F(BulletTime, BreakHooksReachTheTwoProps) {
  EXPECT_EQ(Breaks::ins.get(), propA);
  EXPECT_EQ(breakone::innss.get(), propB);
  hook("ANimA");
  // The trigger needs a frame to move the animator from Whole to Broken. The crate is checked as
  // well, to show that the first hook leaves it alone.
  frames(1);
  EXPECT_TRUE(propA->object().getComponent<fo::Animator>()->isInState("Broken"));
  EXPECT_TRUE(propA->object().getComponent<fo::AudioSource>()->isPlaying());
  EXPECT_TRUE(propB->object().getComponent<fo::Animator>()->isInState("Whole"));
  hook("ANimB");
  frames(1);
  EXPECT_TRUE(propB->object().getComponent<fo::Animator>()->isInState("Broken"));

  EXPECT_FALSE(propA->isexplosio->activeSelf());
  // No frame is stepped here: the explosion object is active as soon as the hook returns.
  hook("prefbone");
  EXPECT_TRUE(propA->isexplosio->activeSelf());
  EXPECT_FALSE(propB->isexplosio->activeSelf());
  hook("preftwo");
  EXPECT_TRUE(propB->isexplosio->activeSelf());

  // The props' own break animations freeze them.
  EXPECT_EQ(propA->object().call("speedzero"), 1);
  EXPECT_EQ(propB->object().call("speedzero"), 1);
  EXPECT_EQ(propA->object().getComponent<fo::Animator>()->speed, 0);
  EXPECT_FALSE(propA->object().getComponent<fo::Animator>()->enabled());
  EXPECT_FALSE(propB->object().getComponent<fo::Animator>()->enabled());
}

TEST_F(BulletTime, MissingObjectsCostOnlyTheirOwnPart) {
  engine.destroy(bullet);
  engine.destroy(enemy);
  engine.destroy(engine.findByName("Roar"));
  // Lets the three removals take effect first. Each hook must then still be found and run to its
  // end, which the helper checks by the call count of 1.
  frames(1);
  hook("Slowstartbullet");
  hook("AfterBulletHit");
  EXPECT_EQ(engine.timeScale(), 1) << "no bullet to remove, time back all the same";
  hook("Slowstartbullet");
  hook("CameraObjOff");
  EXPECT_EQ(engine.timeScale(), 1);
  hook("DeathSoundStart");
  frames(1);
}

TEST_F(SetpieceTest, CameraBulletCrawlsAtTheSlowedScale) {
  auto travelled = [&](float scale) {
    fo::random().seed(9);  // the same speed draws both times
    fo::Object& root = make("Shot");
    ActionCameraBullet* b = nullptr;
    build(root, [&] {
      fo::Object& target = make("Target", &root);
      target.transform().setPosition({0, 0, 100});
      b = &make("Bullet", &root).addComponent<ActionCameraBullet>();
      b->Target = &target;
    });
    engine.setTimeScale(scale);
    frames(3);
    // Copied out before the root is destroyed, because the bullet goes with it.
    const float z = b->transform().position().z;
    EXPECT_NEAR(b->distanceToTarget(), 100 - z, 1e-3f);
    engine.destroy(&root);
    frames(1);
    return z;
  };
  const float normal = travelled(1);
  const float slowed = travelled(0.008f);
  engine.setTimeScale(1);
  // Three frames at speeds from 20 to 49 units a second, with one per cent of slack for rounding.
  // At 1/60 s a frame that is 1 to 2.45 units.
  EXPECT_GT(normal, 3 * 20 * kDt * 0.99f);
  EXPECT_LT(normal, 3 * 49 * kDt * 1.01f);
  // The same seed gives both runs the same speeds, so the two distances differ by the time scale
  // alone.
  EXPECT_NEAR(slowed / normal, 0.008f, 1e-4f);
}

TEST_F(SetpieceTest, CameraBulletGoesAQuarterSecondAfterReachingItsTarget) {
  fo::Object& root = make("Shot");
  build(root, [&] {
    fo::Object& target = make("Target", &root);
    target.transform().setPosition({0, 0, 2});
    make("Bullet", &root).addComponent<ActionCameraBullet>().Target = &target;
  });
  frames(1);
  EXPECT_TRUE(alive("Bullet")) << "within 1 m now: leaves 0.25 s later";
  seconds(0.2f);
  EXPECT_TRUE(alive("Bullet"));
  seconds(0.1f);
  EXPECT_FALSE(alive("Bullet"));
}

struct RigCase {
  std::vector<const char*> tags;  // of the animals in the scene, in this order
  const char* expected;
};

class Rig : public SetpieceTest, public ::testing::WithParamInterface<RigCase> {};

TEST_P(Rig, ParksBesideThePreferredAnimalAndWatchesIt) {
  fo::Object& root = make("Scene");
  fo::Object* camera = nullptr;
  fo::Object* rigRoot = nullptr;
  build(root, [&] {
    float x = 0;
    for (const char* tag : GetParam().tags) {
      // The tag doubles as the object's name, so the expected animal can be looked up by it below.
      fo::Object& a = make(tag, &root);
      a.tag = tag;
      // Animals stand 10 apart in x, so the rig's position tells which one was chosen. In the last
      // case Rino is at (30, 0, 20) and the rig must end at (30, 2, 25).
      a.transform().setPosition({x += 10, 0, 20});
    }
    rigRoot = &make("Rig", &root);
    fo::Object& arm = make("Arm", rigRoot);
    camera = &make("Camera", &arm);
    // The component sits on the camera, two levels down, yet it is the top object of the rig that
    // has to move.
    camera->addComponent<destroy>();
  });
  frames(1);
  const fo::Vec3 animal = root.find(GetParam().expected)->transform().position();
  EXPECT_EQ(rigRoot->transform().position(), animal + fo::Vec3(0, 2, 5));
  const fo::Vec3 toAnimal = glm::normalize(animal - rigRoot->transform().position());
  EXPECT_GT(glm::dot(rigRoot->transform().forward(), toAnimal), 0.999f);
}

// Each list ends with the tag that must win: bear over Enemy, Ele over bear, and Rino over both
// Ele and Enemy.
INSTANTIATE_TEST_SUITE_P(Tags, Rig,
                         ::testing::Values(RigCase{{"Enemy"}, "Enemy"}, RigCase{{"Enemy", "bear"}, "bear"},
                                           RigCase{{"bear", "Ele"}, "Ele"}, RigCase{{"Ele", "Enemy", "Rino"}, "Rino"}));

TEST_F(SetpieceTest, RigHooksFreezeTime) {
  fo::Object& camera = make("Camera");
  camera.addComponent<destroy>();
  frames(1);
  for (const char* op : {"isskipdemo", "start"}) {
    // Reset for each hook, so the second cannot pass on the zero left by the first.
    engine.setTimeScale(1);
    EXPECT_EQ(camera.call(op), 1);
    EXPECT_EQ(engine.timeScale(), 0) << op;
  }
  engine.setTimeScale(1);
}

}  // namespace
}  // namespace game::test
