/*
 * Checks that holding the zoom key eases the camera to the gun's field of view and the weapon to
 * its aim point, and that releasing it widens the view again. The tests set the intent on the
 * player and run frames; the gun's values come from a double on the rifle in the rack.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/sight_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/render/camera.h"

namespace fo::test {
namespace {

// The player aims a gun whose zoom field of view is 40 degrees.
struct SightFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  PlayerController& controller = player.addComponent<PlayerController>();
  SightController& sight = player.addComponent<SightController>();
  Object& cam = engine.createObject("Camera");
  Camera& camera = cam.addComponent<Camera>();
  Object& weapon = engine.createObject("Weapon", &cam);
  WeaponRack& rack = weapon.addComponent<WeaponRack>();
  Object& rifle = engine.createObject("Rifle", &weapon);
  GunDouble& gun = rifle.addComponent<GunDouble>();

  SightFixture() {
    gun.values.zoomFOV = 40;
    gun.values.aim = {0, -0.05f, 0.1f};
    rack.weaponOrder = {&rifle};
    // The sight moves the weapon object that holds the rack, not the rifle below it, so the aim
    // point is read from the weapon's local position.
    sight.gunObj = &weapon;
    sight.camera = &camera;
    sight.defaultFOV = 75;
    camera.fieldOfView = 75;
    engine.frame(kDt);
  }
};

TEST(SightController, AimingNarrowsTheViewToTheGunsZoomAndBack) {
  SightFixture f;
  f.intent.zoomHold = true;
  seconds(f.engine, 0.1f);
  EXPECT_LT(f.camera.fieldOfView, 75);
  EXPECT_GT(f.camera.fieldOfView, 40) << "it eases in";
  seconds(f.engine, 1);
  EXPECT_NEAR(f.camera.fieldOfView, 40, 0.1f);
  EXPECT_NEAR(f.weapon.transform().localPosition().y, -0.05f, 1e-3f) << "the gun sits at its aim point";

  f.intent.zoomHold = false;
  seconds(f.engine, 1);
  EXPECT_NEAR(f.camera.fieldOfView, 75, 0.1f);
}

struct NoZoomCase {
  const char* what;
  bool canZoom, reloading;
};
class NoZoom : public ::testing::TestWithParam<NoZoomCase> {};

TEST_P(NoZoom, KeepsTheDefaultView) {
  SightFixture f;
  // Both values change after the fixture's first frame, so the sight must read them while it runs
  // and not keep what it saw at the start.
  f.gun.values.canZoom = GetParam().canZoom;
  f.sight.reloading = GetParam().reloading;
  f.intent.zoomHold = true;
  seconds(f.engine, 1);
  EXPECT_NEAR(f.camera.fieldOfView, 75, 0.1f);
}

// Each case has one obstacle: the reloading gun can zoom, so reloading alone must hold the view at
// 75.
INSTANTIATE_TEST_SUITE_P(Cases, NoZoom,
                         ::testing::Values(NoZoomCase{"GunWithoutZoom", false, false},
                                           NoZoomCase{"Reloading", true, true}),
                         [](const auto& c) { return std::string(c.param.what); });

}  // namespace
}  // namespace fo::test
