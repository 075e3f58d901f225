/*
 * Checks how damage receivers react to hits, blasts and contact, in a real engine with physics but
 * without a game level. World supplies the engine and a helper that builds a prop with a collider
 * and a receiver; BlastFixture extends it with a barrel and its surroundings. The tests place
 * objects, run a frame, call the damage methods directly and then read hit points, active state or
 * positions. Frames run after a hit where the effect is motion.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "fps/fps_templates.h"
#include "platform/fps/character_receiver.h"
#include "platform/fps/explosive_receiver.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/prop_receivers.h"
#include "platform/fps/walker.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace fo::test {
namespace {

// The physics system takes a reference to the engine, so engine must be declared first: it is then
// built before physics and destroyed after it.
struct World {
  Engine engine;
  PhysicsSystem physics{engine};

  // Builds an active prop with a default box collider. Hit points are set after the receiver is
  // added, replacing its own starting value.
  template <class R>
  R& prop(const char* name, Vec3 at, float hitPoints = 50) {
    Object& o = engine.createObject(name);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>();
    R& r = o.addComponent<R>();
    r.hitPoints = hitPoints;
    return r;
  }
};

TEST(BreakableReceiver, SwapsToItsDebrisOnceItsHitPointsAreGone) {
  World w;
  BreakableReceiver& crate = w.prop<BreakableReceiver>("Crate", {2, 0.5f, 3});
  crate.debris = inlineTemplate("debris", R"({"name": "Debris"})");
  w.engine.frame(kDt);
  // Counted after the first frame and with the crate included. The crate is deactivated, yet still
  // counted, so the swap adds exactly one object.
  const size_t before = w.engine.objectCount();
  crate.ApplyDamage(30);
  EXPECT_TRUE(crate.object().activeSelf());
  EXPECT_FLOAT_EQ(crate.hitPoints, 20);
  crate.ApplyDamage(30);
  crate.ApplyDamage(30);  // a second pellet of the same shot
  EXPECT_TRUE(crate.dead);
  EXPECT_FALSE(crate.object().activeSelf());
  EXPECT_EQ(w.engine.objectCount(), before + 1) << "one debris, not two";
  Object* debris = w.engine.findByName("Debris");
  ASSERT_TRUE(debris);
  EXPECT_EQ(debris->transform().position(), Vec3(2, 0.5f, 3));
}

TEST(FallingObjectReceiver, ItsBodyFallsWhenShotThrough) {
  World w;
  FallingObjectReceiver& sign = w.prop<FallingObjectReceiver>("Sign", {0, 5, 0}, 10);
  // Kinematic, so gravity leaves the sign hanging at 5 until its hit points run out.
  sign.object().addComponent<RigidBody>().isKinematic = true;
  seconds(w.engine, 0.5f);
  EXPECT_FLOAT_EQ(sign.transform().position().y, 5);
  sign.ApplyDamage(10);
  seconds(w.engine, 0.5f);
  // A free fall at 9.81 m/s² covers about 1.2 m in half a second, enough to pass below 4.
  EXPECT_LT(sign.transform().position().y, 4);
}

TEST(CharacterDamageReceiver, KeepsTheLastHitAndIsPushedAlongItAtDeath) {
  World w;
  // Without gravity the push at death is the one thing that moves the dummy.
  w.physics.setGravity({0, 0, 0});
  CharacterDamageReceiver& dummy = w.prop<CharacterDamageReceiver>("Dummy", {0, 1, 5}, 20);
  dummy.object().addComponent<RigidBody>().isKinematic = true;
  Object& gun = w.engine.createObject("Gun");
  w.engine.frame(kDt);
  // 15 of 20 hit points, so the first hit leaves 5 and the same hit again kills.
  dummy.applyDamageFrom(15, {0, 0, 3}, {0, 1.6f, 0}, &gun, true);
  EXPECT_EQ(dummy.attacker, &gun);
  EXPECT_TRUE(dummy.hitByPlayer);
  seconds(w.engine, 0.2f);
  EXPECT_FLOAT_EQ(dummy.transform().position().z, 5) << "alive, it stands";
  dummy.applyDamageFrom(15, {0, 0, 3}, {0, 1.6f, 0}, &gun, true);
  seconds(w.engine, 0.5f);
  // Half a second at the speed deathPush. The hit direction has length 3, but the expected
  // distance has no factor 3: it gives the direction, not the strength.
  EXPECT_NEAR(dummy.transform().position().z, 5 + dummy.deathPush * 0.5f, 0.2f);
}

// A barrel at the origin among crates, a wall and the player.
struct BlastFixture : World {
  // These initialisers run in order of declaration, after World is built and before the
  // constructor body, so player has to stay ahead of controller.
  ExplosiveReceiver& barrel = prop<ExplosiveReceiver>("Barrel", {0, 0.5f, 0}, 10);
  BreakableReceiver& close = prop<BreakableReceiver>("Close", {1.5f, 0.5f, 0}, 1000);
  BreakableReceiver& far = prop<BreakableReceiver>("Far", {8, 0.5f, 0}, 1000);
  BreakableReceiver& hidden = prop<BreakableReceiver>("Hidden", {0, 0.5f, 4}, 1000);
  Object& wall = engine.createObject("Wall");
  Object& player = engine.createObject("Player");
  PlayerController& controller = player.addComponent<PlayerController>();
  RigidBody* ball = nullptr;

  BlastFixture() {
    physics.setGravity({0, 0, 0});
    barrel.blastRadius = 6;
    barrel.blastDamage = 100;
    // Spans x from -2 to 2 and z from 2.35 to 2.65, so it stands between the barrel and Hidden at
    // z 4 but leaves the line to Close free.
    wall.transform().setLocalPosition({0, 1, 2.5f});
    wall.addComponent<BoxCollider>().size = {4, 3, 0.3f};
    player.transform().setLocalPosition({-3, 0.5f, 0});
    Object& b = engine.createObject("Ball");
    b.transform().setLocalPosition({0, 0.5f, -2});
    b.addComponent<SphereCollider>();
    ball = &b.addComponent<RigidBody>();
    engine.frame(kDt);
  }
};

TEST(ExplosiveReceiver, HurtsWhatIsNearInTheOpenFallingOffWithDistance) {
  BlastFixture f;
  f.barrel.ApplyDamage(10);
  EXPECT_FALSE(f.barrel.object().activeSelf());
  // Damage falls linearly to zero at the radius: at 1.5 of 6 it is 75, leaving 925. The player at
  // distance 3 takes 50.
  EXPECT_NEAR(f.close.hitPoints, 1000 - 100 * (1 - 1.5f / 6), 0.01f);
  EXPECT_FLOAT_EQ(f.far.hitPoints, 1000) << "beyond the radius";
  EXPECT_FLOAT_EQ(f.hidden.hitPoints, 1000) << "behind the wall";
  EXPECT_NEAR(f.controller.hitPoints, 100 - 100 * (1 - 3.0f / 6), 0.01f);
  seconds(f.engine, 0.2f);
  EXPECT_LT(f.ball->transform().position().z, -2.1f) << "thrown outwards";
}

TEST(ExplosiveReceiver, SetsOffTheNextOneAndEachBlowsOnce) {
  BlastFixture f;
  // About 1.4 from the barrel, where its blast still does some 76 damage, far more than these 5
  // hit points.
  ExplosiveReceiver& second = f.prop<ExplosiveReceiver>("Second", {-1, 0.5f, -1}, 5);
  second.blastDamage = 50;
  f.engine.frame(kDt);
  f.barrel.ApplyDamage(10);
  EXPECT_TRUE(second.dead);
  const float afterBoth = f.close.hitPoints;
  // The first blast alone would leave 925, so a value below 924 needs the second one as well.
  EXPECT_LT(afterBoth, 1000 - 100 * (1 - 1.5f / 6) - 1) << "both blasts reached it";
  f.barrel.ApplyDamage(10);
  second.ApplyDamage(10);
  EXPECT_FLOAT_EQ(f.close.hitPoints, afterBoth);
}

TEST(ExplosiveReceiver, ThePlayersOwnCapsuleIsNoCoverForHim) {
  World w;
  Object& body = w.engine.createObject("Body");
  // Stepping onto the edge of a mine: the blast is beside the feet, below the eye.
  body.transform().setLocalPosition({0.7f, 0.9f, 0});
  CapsuleCollider& capsule = body.addComponent<CapsuleCollider>();
  capsule.radius = 0.4f;
  capsule.height = 1.8f;
  body.addComponent<RigidBody>().isKinematic = true;  // as the player's capsule carries one
  Object& player = w.engine.createObject("Player");
  player.transform().setLocalPosition({0.7f, 1.6f, 0});  // the eye, where the walker puts him
  PlayerController& controller = player.addComponent<PlayerController>();
  // This link tells which body belongs to the player. The line from the mine to the eye has to
  // enter that capsule, so a plain line-of-sight test would count it as cover.
  player.addComponent<Walker>().mainObject = &body;
  ExplosiveReceiver& underfoot = w.prop<ExplosiveReceiver>("Mine", {0, 0.05f, 0}, 1);
  underfoot.blastRadius = 5;
  underfoot.blastDamage = 50;
  w.engine.frame(kDt);
  underfoot.ApplyDamage(1);
  // The eye is about 1.70 from the mine, so 50 * (1 - 0.34) is roughly 33 damage and 67 hit points
  // remain.
  EXPECT_NEAR(controller.hitPoints, 100 - 50 * (1 - glm::length(Vec3(0.7f, 1.55f, 0)) / 5), 0.5f);
}

TEST(MineReceiver, GoesOffUnderThePlayerOnly) {
  World w;
  w.physics.setGravity({0, 0, 0});
  MineReceiver& mine = w.prop<MineReceiver>("Mine", {0, 0, 0});
  mine.object().getComponent<BoxCollider>()->isTrigger = true;
  // Both walkers are built alike apart from tag and start position, so the tag is what the mine
  // must go by.
  auto walker = [&](const char* tag, Vec3 from) {
    Object& o = w.engine.createObject(tag);
    o.tag = tag;
    o.transform().setLocalPosition(from);
    o.addComponent<SphereCollider>().radius = 0.3f;
    o.addComponent<RigidBody>().isKinematic = true;
    return &o;
  };
  Object* enemy = walker("Enemy", {3, 0, 0});
  Object* player = walker("Player", {-3, 0, 0});
  w.engine.frame(kDt);
  enemy->transform().setLocalPosition({0, 0, 0});
  seconds(w.engine, 0.1f);
  EXPECT_FALSE(mine.dead);
  // The mine has taken no damage, so contact alone sets it off; the enemy is still standing on it.
  player->transform().setLocalPosition({0.2f, 0, 0});
  seconds(w.engine, 0.1f);
  EXPECT_TRUE(mine.dead);
}

}  // namespace
}  // namespace fo::test
