/*
 * Drives the ammo display and the damage indicator from outside and reads the result from the UI
 * objects. The ammo part has a rack build the display from a template, writes the fields a gun
 * would write, and runs a frame so they reach the texts and the rect. The indicator part shares a
 * fixture with a player, a HUD and a soldier: a hit turns the arrow at once, while the health
 * text, the bar and the fade are checked after frames.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "fps/fps_templates.h"
#include "platform/fps/ammo_display.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/register_fps.h"
#include "platform/fps/weapon_rack.h"
#include "platform/ui/image.h"
#include "platform/ui/register.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace fo::test {
namespace {

TEST(AmmoDisplay, TheRackMakesItAndItShowsWhatTheGunWrites) {
  registerFpsComponents();
  registerUiComponents();
  Engine engine;
  WeaponRack& rack = engine.createObject("Weapon").addComponent<WeaponRack>();
  rack.ammoDisplay = inlineTemplate("ammo", R"({
    "name": "Ammo",
    "components": [
      { "type": "Canvas" },
      { "type": "UiRect", "anchoredPosition": [-100, 50] },
      { "type": "AmmoDisplay", "horizontalOffset": 3, "verticalOffset": -2,
        "counterText": "Clip", "reserveText": "Reserve" } ],
    "children": [
      { "name": "Clip", "components": [ { "type": "Text" } ] },
      { "name": "Reserve", "components": [ { "type": "Text" } ] } ] })");
  engine.frame(kDt);
  ASSERT_TRUE(rack.ammoGuiObjInstance);
  Object& ammo = *rack.ammoGuiObjInstance;
  AmmoDisplay& display = *ammo.getComponent<AmmoDisplay>();
  EXPECT_EQ(display.horizontalOffsetAmt, 3) << "starts at its own offsets";

  // What the gun's physics tick does.
  display.ammoGui = 37;
  display.ammoGui2 = 120;
  // A filled clip string takes the place of the plain count: ammoGui is 37, yet the text must read
  // 37/40.
  display.clipCounter = "37/40";
  display.horizontalOffsetAmt = display.verticalOffsetAmt = 5;
  engine.frame(kDt);
  EXPECT_EQ(ammo.find("Clip")->getComponent<Text>()->text(), "37/40");
  EXPECT_EQ(ammo.find("Reserve")->getComponent<Text>()->text(), "120");
  // The offsets are added to the template's anchor, not to the last position: -100 + 5 = -95 and
  // 50 + 5 = 55. Building on the earlier 3 and -2 would give -92 and 53.
  EXPECT_EQ(ammo.getComponent<UiRect>()->anchoredPosition(), Vec2(-95, 55));

  display.clipCounter.clear();
  engine.frame(kDt);
  EXPECT_EQ(ammo.find("Clip")->getComponent<Text>()->text(), "37") << "the clip count without a counter text";
}

// The HUD of a player facing +z, with an arrow, the health text and bar.
struct IndicatorFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  PlayerController& controller = player.addComponent<PlayerController>();
  Object& hud = engine.createObject("Hud");
  DamageIndicator& indicator = hud.addComponent<DamageIndicator>();
  Object& arrow = engine.createObject("Arrow", &hud);
  Image& arrowImage = engine.createObject("Tip", &arrow).addComponent<Image>();
  Text& health = engine.createObject("Health", &hud).addComponent<Text>();
  Image& bar = engine.createObject("Bar", &hud).addComponent<Image>();
  Object& soldier = engine.createObject("Soldier");

  IndicatorFixture() {
    indicator.player = &controller;
    indicator.indicator = &arrow;
    indicator.healthText = &health;
    indicator.healthBar = &bar;
    // The links are in place before this first frame; after it the arrow is hidden and the text
    // already shows full health.
    engine.frame(kDt);
  }
  // Brings the Euler angle into a signed turn, so a roll stored as 270 compares as -90.
  float roll() const { return math::deltaAngle(0, arrow.transform().localEulerAngles().z); }
};

struct SideCase {
  const char* what;
  Vec3 at;
  float angle;  // degrees clockwise from ahead
};
class IndicatorSides : public ::testing::TestWithParam<SideCase> {};

TEST_P(IndicatorSides, PointsAtTheSender) {
  IndicatorFixture f;
  f.player.transform().setEulerAngles({0, 90, 0});  // facing +x
  f.soldier.transform().setLocalPosition(GetParam().at);
  // No frame follows the hit, so the angle and the roll must come from this call, using the
  // transforms set just above. Facing +x, the player's right is -z, so a sender at z = -10 expects
  // 90.
  f.controller.applyDamageFrom(25, &f.soldier);
  EXPECT_NEAR(f.indicator.angle, GetParam().angle, 0.01f);
  EXPECT_NEAR(f.roll(), -GetParam().angle, 0.01f) << "the arrow turns clockwise on screen";
  EXPECT_TRUE(f.arrow.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Senders, IndicatorSides,
                         ::testing::Values(SideCase{"Ahead", {10, 0, 0}, 0},
                                           SideCase{"Right", {0, 0, -10}, 90},
                                           SideCase{"Left", {0, 0, 10}, -90}),
                         [](const auto& c) { return std::string(c.param.what); });

TEST(DamageIndicator, ShowsHealthAndFadesTheArrowOut) {
  IndicatorFixture f;
  EXPECT_FALSE(f.arrow.activeSelf()) << "nothing to show before a hit";
  EXPECT_EQ(f.health.text(), "100");
  // 100 - 25.4 leaves 74.6: the text shows it as 75, the bar keeps the fraction as 0.746. The
  // later 10 points leave 64.6, shown as 65.
  f.controller.applyDamageFrom(25.4f, &f.soldier);
  f.engine.frame(kDt);
  EXPECT_EQ(f.health.text(), "75");
  EXPECT_NEAR(f.bar.fillAmount(), 0.746f, 1e-3f);
  // Halfway through showTime the alpha is near half; the margin of 0.05 allows for the frame
  // already run after the hit.
  seconds(f.engine, f.indicator.showTime / 2);
  EXPECT_NEAR(f.arrowImage.color().a, 0.5f, 0.05f);
  seconds(f.engine, f.indicator.showTime / 2 + 0.05f);
  EXPECT_FALSE(f.arrow.activeSelf());

  f.controller.ApplyDamage(10);  // a fall: no sender, no arrow
  f.engine.frame(kDt);
  EXPECT_FALSE(f.arrow.activeSelf());
  EXPECT_EQ(f.health.text(), "65");

  // A shot announced before it lands (the soldier's shot step) shows the arrow alone.
  EXPECT_EQ(f.hud.call("ShowIndicator", Value(f.soldier.ref())), 1);
  EXPECT_TRUE(f.arrow.activeSelf());
  EXPECT_EQ(f.health.text(), "65");
}

}  // namespace
}  // namespace fo::test
