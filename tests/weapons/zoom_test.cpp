// The scope and silencer models, the sniper overlay, the zoom sliders.
#include "game/weapons/scope_positions_for_guns.h"
#include "game/weapons/slider_zoom.h"
#include "game/weapons/zoom_set_on_gun.h"
#include "game/weapons/zoomhold.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

// Checks the weapon zoom and attachment components by building small scenes by hand: each test
// creates the objects, fills the components' public fields, steps frames and reads back active
// flags, fields of view, slider ranges and transforms. Input reaches the components through the
// shared input object, the rack, the stored settings and static flags, so a value must be set
// before the frame that is meant to see it. One group of tests runs over stored loadouts, another
// shares a scope camera with its slider, label and fill image, and the rest build what they need
// in the test body.
std::vector<fo::ObjectRef> models(fo::Engine& engine, fo::Object& parent, const char* name, int count) {
  std::vector<fo::ObjectRef> out;
  for (int i = 0; i < count; ++i) {
    fo::Object& m = engine.createObject(name + std::to_string(i + 1), &parent);
    // Models start hidden, so one found active later was switched on by the component under test.
    m.setActive(false);
    out.emplace_back(&m);
  }
  return out;
}

struct LoadoutCase {
  int scope, silencer;
  // Stored numbers count from one and the lists from zero, with 0 meaning nothing fitted: stored
  // scope 2 shows entry 1, stored silencer 1 shows entry 0.
  int activeScope, activeSilencer;  // entries, -1 for none
};
class Loadout : public WeaponTest, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(Loadout, TheStoredScopeAndSilencerShowOnTheGun) {
  fo::store().setInt("SelectedScope", GetParam().scope);
  fo::store().setInt("SelectedSilencer", GetParam().silencer);
  fo::Object& gun = engine.createObject("Gun");
  // The gun stays inactive until both lists are filled, so that activating it finds the models in
  // place.
  gun.setActive(false);
  auto& zoom = gun.addComponent<ZoomSetOnGun>();
  zoom.scopes = models(engine, gun, "Scope", 4);
  zoom.silencer = models(engine, gun, "Silencer", 3);
  gun.setActive(true);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zoom.scopes[i]->activeSelf(), i == GetParam().activeScope) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(zoom.silencer[i]->activeSelf(), i == GetParam().activeSilencer) << i;
  zoom.EnableScopeOnPickUp(3);
  EXPECT_TRUE(zoom.scopes[3]->activeSelf()) << "a pickup's number is the entry itself";
  zoom.EnableScopeOnPickUp(9);  // out of range: nothing
}

INSTANTIATE_TEST_SUITE_P(Stored, Loadout,
                         ::testing::Values(LoadoutCase{2, 1, 1, 0}, LoadoutCase{0, 0, -1, -1},
                                           LoadoutCase{4, 3, 3, 2}));

class Overlay : public WeaponTest {
 protected:
  ZoomSliderEnabled* overlay = nullptr;
  fo::Camera* scopeCamera = nullptr;
  fo::Slider* slider = nullptr;
  fo::Object* model = nullptr;
  fo::Text* label = nullptr;
  fo::Image* fill = nullptr;

  void SetUp() override {
    WeaponTest::SetUp();
    fo::Object& cam = engine.createObject("ScopeCamera");
    scopeCamera = &cam.addComponent<fo::Camera>();
    scopeCamera->depth = -1;  // the main view stays the player's
    slider = &engine.createObject("ZoomSlider").addComponent<fo::Slider>();
    slider->minValue = 5;
    slider->maxValue = 20;
    model = &engine.createObject("GunModel");
    label = &engine.createObject("Label").addComponent<fo::Text>();
    fill = &engine.createObject("Fill").addComponent<fo::Image>();
    overlay = &cam.addComponent<ZoomSliderEnabled>();
    overlay->zoomSlid = slider;
    // The second entry is an empty reference, so hiding and showing the guns has to cope with a
    // gap in the list.
    overlay->HideGuns = {model, fo::ObjectRef{}};
    overlay->fillIMAGE = fill;
    overlay->zoomValueText = label;
    slider->object().setActive(false);
    makeGun([](WeaponBehavior& g) { g.isSNiperGun = true; });
    // One frame runs before each test body, which lets the first test read the starting values
    // without stepping.
    engine.frame(kDt);
  }
  void aim(bool on) {
    input->zoomHold = on;
    frame();
  }
};

TEST_F(Overlay, ItStartsAtTheWidestSliderValue) {
  EXPECT_EQ(ZoomSliderEnabled::ins.get(), overlay);
  EXPECT_FLOAT_EQ(slider->value, 20);
  // The label runs against the slider: 20 reads 5X here and 15 reads 10X in the next test, each
  // pair adding up to 25.
  EXPECT_EQ(label->text(), "5X");
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(Overlay, ASniperGunAimsThroughTheScopeAndBackAtSeventyFive) {
  ZoomSliderEnabled::isSniper = true;
  aim(true);
  EXPECT_TRUE(ZoomSliderEnabled::isZoomSliderOn);
  EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(slider->object().activeSelf());
  // Aiming opens at 25 although the slider stands at 20; the slider's value reaches the camera
  // only with the SliderFunction call below.
  EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, 25);
  slider->value = 15;
  overlay->SliderFunction();
  EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, 15);
  EXPECT_EQ(label->text(), "10X");
  aim(false);
  EXPECT_FALSE(ZoomSliderEnabled::isZoomSliderOn);
  EXPECT_TRUE(model->activeSelf());
  EXPECT_FALSE(slider->object().activeSelf());
  EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, 75);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 15);
}

TEST_F(Overlay, TheRackTellsItWhetherTheGunIsASniperGun) {
  makeGun({}, "Rifle");
  run(0.1f);
  rack->selectWeapon(*rack, 1);
  // The selection gets half a second to finish before the flag is read.
  run(0.5f);
  EXPECT_FALSE(ZoomSliderEnabled::isSniper);
  aim(true);
  EXPECT_TRUE(model->activeSelf()) << "no overlay for a plain gun";
  EXPECT_NE(scopeCamera->fieldOfView, 25);
}

TEST_F(Overlay, ScopeThreeBringsTheSliderToEveryGunWithoutTheZoom) {
  ScopeSelectionScript::scopeNumber = 3;
  // Taken before aiming, so the last check catches a change of view in either frame.
  const float fov = scopeCamera->fieldOfView;
  aim(true);
  frame();
  EXPECT_FALSE(model->activeSelf());
  EXPECT_TRUE(slider->object().activeSelf());
  EXPECT_FLOAT_EQ(scopeCamera->fieldOfView, fov);
}

TEST_F(WeaponTest, SliderZoomKeepsARangePerSlotAndLeavesAtTheWidest) {
  WeaponBehavior& gun = makeGun();
  auto& slider = engine.createObject("Slider").addComponent<fo::Slider>();
  auto& zoom = gun.object().addComponent<SliderZoom>();
  zoom.playerweapon = rack;
  zoom.ZoomSlider = &slider;
  rack->currentWeapon = 7;
  // Eight entries make slot 7 the last valid index; its range is the 15 to 30 expected below.
  rack->weaponOrder.resize(8);
  rack->weaponOrder[7] = &gun.object();
  startLevel(0.1f);
  slider.value = 15;
  frame();
  EXPECT_FLOAT_EQ(slider.minValue, 15);
  EXPECT_FLOAT_EQ(slider.maxValue, 30);
  EXPECT_FLOAT_EQ(gun.zoomFOV, 15);
  // No frame runs before the checks, so disabling must itself put the slider and the gun back to
  // 30.
  zoom.setEnabled(false);
  EXPECT_FLOAT_EQ(slider.value, 30);
  EXPECT_FLOAT_EQ(gun.zoomFOV, 30);

  zoom.setEnabled(true);
  rack->currentWeapon = 9;  // outside the table: nothing changes
  // 22 lies inside slot 7's range, so a gun still at 30 shows that slot 9 was ignored and not
  // taken for the last slot.
  slider.value = 22;
  frame();
  EXPECT_FLOAT_EQ(gun.zoomFOV, 30);
}

TEST_F(WeaponTest, ZoomholdOnlyNarrowsTheViewDuringOneAiming) {
  WeaponBehavior& gun = makeGun([](WeaponBehavior& g) { g.zoomFOV = 55; });
  auto& slider = engine.createObject("Slider").addComponent<fo::Slider>();
  auto& hold = engine.createObject("Zoom").addComponent<Zoomhold>();
  hold.sliderVAlues = &slider;
  hold.fps = player;
  startLevel(0.1f);
  slider.value = 55;
  input->zoomHold = true;
  frame();
  frame();
  EXPECT_FLOAT_EQ(slider.maxValue, 55);
  EXPECT_FLOAT_EQ(slider.minValue, 45);
  slider.value = 50;
  frame();
  EXPECT_FLOAT_EQ(gun.zoomFOV, 50);
  // The upper limit follows the gun's view down: with zoomFOV now 50, one more frame brings the
  // maximum from 55 to 50.
  frame();
  EXPECT_FLOAT_EQ(slider.maxValue, 50) << "55 is out of reach now";
  input->zoomHold = false;
  slider.value = 55;
  frame();
  EXPECT_FLOAT_EQ(gun.zoomFOV, 50) << "nothing changes while not aiming";
}

TEST_F(WeaponTest, ScopePositionsPlaceEntriesOneToFourButNotTheFirst) {
  fo::Object& gun = engine.createObject("Gun");
  auto& place = gun.addComponent<ScopePositionsForGuns>();
  place.scopes = models(engine, gun, "Scope", 5);
  place.silencer = models(engine, gun, "Silencer", 2);  // fewer than three: the rest is skipped
  place.scopePosition2 = {1, 2, 3};
  place.scopeRotation2 = {0, 90, 0};
  place.scopeScale2 = {2, 2, 2};
  place.silencerPosition = {4, 5, 6};
  // A position of its own lets the last check show that entry 0 was left alone.
  place.scopes[0]->transform().setLocalPosition({9, 9, 9});
  // Moving the parent tells world from local placement: a local {1, 2, 3} would end up at {11, 2,
  // 3} in the world.
  gun.transform().setPosition({10, 0, 0});
  startLevel(0.1f);
  EXPECT_EQ(place.scopes[2]->transform().position(), (fo::Vec3{1, 2, 3})) << "world position";
  // The difference of angles is compared, so the same heading written a full turn away still
  // passes.
  EXPECT_NEAR(fo::math::deltaAngle(90, place.scopes[2]->transform().eulerAngles().y), 0, 1e-3f);
  EXPECT_EQ(place.scopes[2]->transform().localScale(), (fo::Vec3{2, 2, 2}));
  EXPECT_EQ(place.silencer[1]->transform().position(), (fo::Vec3{4, 5, 6}));
  EXPECT_EQ(place.scopes[0]->transform().localPosition(), (fo::Vec3{9, 9, 9}));
}

}  // namespace
}  // namespace game::test
