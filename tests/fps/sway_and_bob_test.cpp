#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fps/fps_doubles.h"
#include "platform/fps/camera_bob.h"
#include "platform/fps/head_bob.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/sway_controller.h"
#include "platform/fps/walker.h"
#include "platform/fps/weapon_rack.h"

namespace fo::test {
namespace {

// A walker without a capsule: the test sets the gait it reports.
struct BobFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  Walker& walker = player.addComponent<Walker>();
  HeadBob& bob = player.addComponent<HeadBob>();
  CameraBobReceiver& cam = engine.createObject("Camera").addComponent<CameraBobReceiver>();

  BobFixture() {
    walker.mainObject = &player;
    bob.bobReceiver = &cam;
    engine.frame(kDt);
  }
  void walk(float speed) {
    walker.moving = walker.grounded = speed > 0;
    walker.velocity = {0, 0, speed};
  }
  // The largest bob offsets seen over `s` seconds.
  Vec2 peak(float s) {
    Vec2 m{0, 0};
    for (int i = 0; i < static_cast<int>(s / kDt); ++i) {
      engine.frame(kDt);
      m = glm::max(m, glm::abs(Vec2{cam.dampOriginX, cam.dampOriginY}));
    }
    return m;
  }
};

TEST(HeadBob, GrowsWithTheGroundSpeed) {
  BobFixture f;
  f.walk(4);  // the walker's walking speed
  f.peak(0.5f);  // faded in
  const Vec2 walking = f.peak(2);
  EXPECT_NEAR(walking.y, f.bob.upOffset, f.bob.upOffset * 0.1f);
  EXPECT_NEAR(walking.x, f.bob.sideOffset, f.bob.sideOffset * 0.1f);
  EXPECT_GT(std::abs(f.cam.bobAngles.x) + std::abs(f.cam.bobAngles.z), 0);

  f.walk(7);  // sprinting
  const Vec2 sprinting = f.peak(2);
  EXPECT_NEAR(sprinting.y / walking.y, 7.0f / 4.0f, 0.15f);
}

TEST(HeadBob, IsExactlyZeroOnceStillOrInTheAir) {
  BobFixture f;
  f.walk(4);
  f.peak(1);
  f.walker.grounded = false;  // a jump fades it like stopping
  f.peak(0.3f);
  EXPECT_EQ(f.cam.bobAngles, Vec3(0, 0, 0));
  EXPECT_EQ(f.cam.dampOriginY, 0);

  f.walk(4);
  f.peak(1);
  f.walk(0);
  f.peak(0.3f);
  EXPECT_EQ(f.cam.bobAngles, Vec3(0, 0, 0));
  EXPECT_EQ(f.cam.dampOriginX, 0);
  EXPECT_EQ(f.cam.dampOriginY, 0);
}

// A player turning with the touch look, and the gun on the camera's rack.
struct SwayFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  PlayerController& controller = player.addComponent<PlayerController>();
  LookController& look = player.addComponent<LookController>();
  Object& rig = engine.createObject("Rig");
  Object& weapon = engine.createObject("Weapon", &rig);
  WeaponRack& rack = weapon.addComponent<WeaponRack>();
  SwayController& sway = weapon.addComponent<SwayController>();
  Object& rifle = engine.createObject("Rifle", &weapon);
  GunDouble& gun = rifle.addComponent<GunDouble>();

  SwayFixture() {
    look.cameraRig = &rig;
    rack.weaponOrder = {&rifle};
    sway.player = &player;
    engine.frame(kDt);
  }
  float yaw() const { return math::deltaAngle(0, weapon.transform().localEulerAngles().y); }
};

TEST(SwayController, TheGunTrailsATurnAndSettlesWhenItEnds) {
  SwayFixture f;
  f.intent.lookX = 1;  // a degree a frame to the right
  seconds(f.engine, 0.5f);
  EXPECT_NEAR(f.yaw(), -60 * f.sway.lookSway, 0.1f) << "60 degrees a second, lagging to the left";
  f.intent.lookX = 0;
  seconds(f.engine, 1);
  EXPECT_NEAR(f.yaw(), 0, 0.01f);

  f.intent.lookX = 20;  // a flick
  seconds(f.engine, 0.5f);
  EXPECT_NEAR(f.yaw(), -f.sway.maxSway, 0.05f) << "capped";
}

// Once the turn has died away the gun sits exactly straight and is left
// alone, until something turns it or the view turns again.
TEST(SwayController, TheSwayComesToExactRestAndStopsWriting) {
  SwayFixture f;
  f.intent.lookX = 1;
  seconds(f.engine, 0.5f);
  f.intent.lookX = 0;
  seconds(f.engine, 2);
  EXPECT_EQ(f.sway.swayAngles, Vec3(0, 0, 0)) << "at rest, not nearly";
  const uint64_t still = f.weapon.transform().localStamp();
  seconds(f.engine, 1);
  EXPECT_EQ(f.weapon.transform().localStamp(), still);

  f.weapon.transform().setLocalEulerAngles({0, 30, 0});  // something else turned the gun
  f.engine.frame(kDt);
  EXPECT_NEAR(f.yaw(), 0, 1e-4f) << "the sway puts it back";
  f.intent.lookX = 1;
  seconds(f.engine, 0.5f);
  EXPECT_LT(f.yaw(), -0.5f) << "and trails the next turn";
}

TEST(SwayController, AimingUsesTheGunsOwnShare) {
  SwayFixture f;
  f.gun.values.swayAim = 0;
  f.intent.zoomHold = true;
  f.intent.lookX = 1;
  seconds(f.engine, 0.5f);
  EXPECT_TRUE(f.controller.zoomed);
  EXPECT_NEAR(f.yaw(), 0, 1e-4f);
}

}  // namespace
}  // namespace fo::test
