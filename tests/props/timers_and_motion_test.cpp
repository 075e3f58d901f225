/*
 * Steps small props through the engine frame by frame and checks when they act, how far they turn
 * or push, and what they leave alone. Timers and the light fade follow game time, while spinning
 * goes by frame count, so the tests vary time scale and frame time to tell the two apart. Random
 * choices are repeated over fixed seeds, which keeps every run the same while still showing the
 * spread. Collisions are handed straight to the component, without a physics system.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/props/motion.h"
#include "game/props/random_player_positions.h"
#include "game/props/starters.h"
#include "game/props/timers.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/light.h"
#include "props_fixture.h"

namespace game::test {
namespace {

TEST_F(PropsTest, TimersActAtTheirDelaysOnGameTime) {
  fo::Object& gone = make("Gone");
  gone.addComponent<destroyMe>().deathtimer = 1;
  fo::Object& hidden = make("Hidden");
  hidden.addComponent<hideAfterSomeTime>().hideTimer = 1;
  fo::Object& cash = make("Cash");
  cash.tag = "cash";
  fo::Animator* pile = nullptr;
  // The state and the "play" bool must be in place before the animator's callbacks run, which is
  // why it goes through build(). The pointer is kept to read the bool later.
  build(cash, [&] { pile = &signalAnimator(cash, {}, {"play"}); });
  fo::Object& reveal = make("Reveal");
  reveal.addComponent<DestroyAfterSomeTime>().Time = 1;

  engine.setTimeScale(0.5f);
  // At half speed 1.9 s are 0.95 s of game time, just short of the 1 s delays; the 0.2 s that
  // follow bring it to 1.05 s.
  seconds(1.9f);
  EXPECT_EQ(countNamed("Gone"), 1) << "half speed: 1 s of game time takes 2 s";
  EXPECT_TRUE(hidden.activeSelf());
  EXPECT_FALSE(pile->getBool("play"));
  seconds(0.2f);
  EXPECT_EQ(countNamed("Gone"), 0);
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(countNamed("Hidden"), 1) << "hidden, not removed";
  EXPECT_TRUE(pile->getBool("play"));
  EXPECT_EQ(countNamed("Reveal"), 0);
}

TEST_F(PropsTest, RevealWithoutACashPileStillGoes) {
  make("Reveal").addComponent<DestroyAfterSomeTime>().Time = 0.5f;
  seconds(0.6f);
  EXPECT_EQ(countNamed("Reveal"), 0);
}

struct SpinCase {
  const char* axis;
  fo::Vec3 expected;  // local Euler degrees after 10 frames of 2 degrees
};

// The axis letter works in either case, and a name that is not exactly one of the three letters,
// such as "w" or "yy", turns nothing.
class Spin : public PropsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, TurnsSpeedDegreesEveryFrameWhateverTheFrameTime) {
  // Ten frames take a third of a second at the first step and a twelfth at the second, yet both
  // must give 10 x 2 = 20 degrees.
  for (float dt : {1.0f / 30.0f, 1.0f / 120.0f}) {
    fo::Object& o = make("Spinner");
    auto& r = o.addComponent<RotateObject>();
    r.Speed = 2;
    r.AxisToBeRotate = GetParam().axis;
    frames(10, dt);
    const fo::Vec3 e = o.transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], GetParam().expected[i], 1e-3f) << "dt " << dt << " axis " << i;
    engine.destroy(&o);
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Axes, Spin,
                         ::testing::Values(SpinCase{"x", {20, 0, 0}}, SpinCase{"Y", {0, 20, 0}},
                                           SpinCase{"z", {0, 0, 20}}, SpinCase{"Z", {0, 0, 20}},
                                           SpinCase{"w", {0, 0, 0}}, SpinCase{"", {0, 0, 0}},
                                           SpinCase{"yy", {0, 0, 0}}));

TEST_F(PropsTest, SpinningProjectileTurnsPerFrameAndEndsOnEnemiesAndWalls) {
  fo::Object& axe = make("Axe");
  auto& spin = axe.addComponent<AS_rotation>();
  spin.Speed = {0, 3, 0};
  frames(5);
  EXPECT_NEAR(axe.transform().localEulerAngles().y, 15, 1e-3f);

  // "Enemy" has to come last: it ends the axe, and `spin` may not be used after that.
  for (const auto& [tag, ends] : {std::pair{"Untagged", false}, {"Player", false}, {"Enemy", true}}) {
    fo::Object& other = make("Other");
    other.tag = tag;
    spin.onCollisionEnter({.object = &other});
    frames(1);
    EXPECT_EQ(countNamed("Axe"), ends ? 0 : 1) << tag;
  }
  fo::Object& axe2 = make("Axe2");
  auto& spin2 = axe2.addComponent<AS_rotation>();
  fo::Object& wall = make("Wall");
  wall.tag = "Wall";
  spin2.onCollisionEnter({.object = &wall});
  frames(1);
  EXPECT_EQ(countNamed("Axe2"), 0);
}

TEST_F(PropsTest, RandomPushStaysWithinEachComponentsRange) {
  bool up = false, down = false;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // A fresh seed and a fresh rock each round, because the push is drawn once at the start and
    // the drawn value overwrites the field it was drawn from.
    fo::random().seed(seed);
    fo::Object& o = make("Rock");
    // Without a body the component draws nothing, and the range checks below would pass on
    // untouched values.
    o.addComponent<fo::RigidBody>();
    auto& push = o.addComponent<AddForce2>();
    push.Force = {0, 10, 0};
    push.RandomForce = true;
    push.TurqueForce = {4, 0, -2};
    push.RandomTurque = true;
    frames(1);
    EXPECT_EQ(push.Force.x, 0);
    EXPECT_EQ(push.Force.z, 0);
    EXPECT_LE(std::abs(push.Force.y), 10);
    EXPECT_LE(std::abs(push.TurqueForce.x), 4);
    EXPECT_EQ(push.TurqueForce.y, 0);
    // The range is the component's size whatever its sign, so -2 allows -2 to 2, and a zero
    // component stays zero.
    EXPECT_LE(std::abs(push.TurqueForce.z), 2);
    up = up || push.Force.y > 1;
    down = down || push.Force.y < -1;
    engine.destroy(&o);
  }
  EXPECT_TRUE(up && down) << "both ways along y";
}

TEST_F(PropsTest, PushIsAppliedOnceAndOnlyToABody) {
  fo::PhysicsSystem physics{engine};
  fo::Object& o = make("Crate");
  auto& body = o.addComponent<fo::RigidBody>();
  // Gravity would change the velocity between the two readings and hide whether the push had
  // ended.
  body.useGravity = false;
  o.addComponent<fo::BoxCollider>();
  auto& push = o.addComponent<AddForce2>();
  push.Force = {0, 0, 50};
  push.TurqueForce = {0, 5, 0};
  frames(2);  // pushed at its start, moving after the next physics step
  const fo::Vec3 v = body.velocity();
  EXPECT_GT(v.z, 0);
  EXPECT_GT(body.angularVelocity().y, 0);
  frames(10);
  EXPECT_NEAR(body.velocity().z, v.z, 1e-3f) << "one push, not a steady force";

  fo::Object& bare = make("Bare");
  auto& unmoved = bare.addComponent<AddForce2>();
  unmoved.Force = {0, 10, 0};
  unmoved.RandomForce = true;
  frames(1);
  // A draw would have replaced the 10, so the unchanged field shows that the random step was
  // skipped too.
  EXPECT_EQ(unmoved.Force, fo::Vec3(0, 10, 0)) << "no body: nothing drawn or applied";
}

TEST_F(PropsTest, LightFadesByLightMultPerSecondAndStopsAtZero) {
  fo::Object& torch = make("Torch");
  auto& light = torch.addComponent<fo::Light>();
  light.intensity = 3;
  torch.addComponent<Flashlight2>();
  seconds(1);
  EXPECT_NEAR(light.intensity, 1, 0.05f);
  // The first second took 2 off the intensity; another 2 would give -1, so exact zero shows the
  // clamp.
  seconds(1);
  EXPECT_EQ(light.intensity, 0);
}

TEST_F(PropsTest, PlayerStartsOnOneOfThePointsDrawnAtRandom) {
  std::set<int> drawn;
  fo::Object& player = make("Player");
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    fo::random().seed(seed);
    fo::Object& root = make("Starts");
    RandomPlayerPositions* r = nullptr;
    // The player is placed during create and enable, so the points must be listed before the
    // callbacks run, and the result can be read without a frame. The player stays outside `root`
    // because it is used again for each seed.
    build(root, [&] {
      r = &root.addComponent<RandomPlayerPositions>();
      r->Player = &player;
      for (int i = 0; i < 3; ++i) {
        fo::Object& p = make("Point", &root);
        p.transform().setPosition({static_cast<float>(i) * 10, 0, 5});
        p.transform().setEulerAngles({0, static_cast<float>(i) * 90, 0});
        r->playerPoints.push_back(&p);
      }
    });
    ASSERT_GE(r->rand, 0);
    ASSERT_LT(r->rand, 3);
    drawn.insert(r->rand);
    // Position and heading both come from the index: point 2 lies at x = 20 and faces 180 degrees.
    EXPECT_EQ(player.transform().position(), fo::Vec3(static_cast<float>(r->rand) * 10, 0, 5));
    EXPECT_NEAR(player.transform().eulerAngles().y, static_cast<float>(r->rand) * 90, 1e-2f);
    engine.destroy(&root);
    frames(1);
  }
  EXPECT_EQ(drawn.size(), 3u) << "every point can be drawn, and only those";
}

TEST_F(PropsTest, CoinSoundPlaysItsClipOnce) {
  fo::Object& o = make("Coins");
  auto& source = o.addComponent<fo::AudioSource>();
  auto& coin = o.addComponent<coinsound>();
  coin.audio = &source;
  // The clip is set on the coin and not on the source, so the source can only play what the coin
  // hands it.
  coin.clip = {"pickup"};
  EXPECT_EQ(o.call("addscoin"), 1);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace game::test
