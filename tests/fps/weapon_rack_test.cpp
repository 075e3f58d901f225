/*
 * Checks which gun a weapon rack has in hand and how it changes to another. Selections come from a
 * direct call or from the intent, and a switch then runs over frames: the shown object and the
 * current slot change halfway, when the gun and the scope are told, and a selection made during
 * the switch is ignored. The doubles record those calls.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "platform/fps/player_intent.h"
#include "platform/fps/weapon_rack.h"

namespace fo::test {
namespace {

// A rack with empty hands in slot 0 and two guns; the second is a sniper gun.
struct RackFixture {
  Engine engine;
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  Object& weapon = engine.createObject("Weapon");
  WeaponRack& rack = weapon.addComponent<WeaponRack>();
  OverlayDouble& overlay = engine.createObject("Scope").addComponent<OverlayDouble>();
  Object& hands = engine.createObject("Hands", &weapon);
  Object& rifle = engine.createObject("Rifle", &weapon);
  Object& sniper = engine.createObject("Sniper", &weapon);
  GunDouble& rifleGun = rifle.addComponent<GunDouble>();
  GunDouble& sniperGun = sniper.addComponent<GunDouble>();

  RackFixture() {
    sniperGun.sniper = true;
    // Slot numbers in the tests are indices into this list, so its order decides what 0, 1 and 2
    // select.
    rack.weaponOrder = {&hands, &rifle, &sniper};
    rack.currentWeapon = 1;
    rack.switchTime = 0.4f;
    rack.player = &player;
    engine.frame(kDt);
  }
};

TEST(WeaponRack, StartsWithOnlyTheCurrentGunShown) {
  RackFixture f;
  EXPECT_FALSE(f.hands.activeSelf());
  EXPECT_TRUE(f.rifle.activeSelf());
  EXPECT_FALSE(f.sniper.activeSelf());
}

// The gun of a slot is kept between lookups, but never past its life or
// its slot's object.
TEST(WeaponRack, TheGunInHandFollowsItsComponentAndItsSlot) {
  RackFixture f;
  EXPECT_EQ(f.rack.currentGun(), &f.rifleGun);
  f.engine.destroy(&f.rifleGun);
  EXPECT_EQ(f.rack.currentGun(), nullptr) << "marked for destruction: gone at once";
  // The frame lets the marked gun go before a new one is added; the lookup must then find the new
  // one by itself.
  f.engine.frame(kDt);
  GunDouble& fresh = f.rifle.addComponent<GunDouble>();
  EXPECT_EQ(f.rack.currentGun(), &fresh);
  // Changes the slot without telling the rack, so a remembered gun must be checked against the
  // slot's object on lookup.
  f.rack.weaponOrder[1] = &f.sniper;
  EXPECT_EQ(f.rack.currentGun(), &f.sniperGun) << "the slot now holds another object";
}

TEST(WeaponRack, SelectingSwapsGunsHalfwayAndTellsTheGunAndTheScope) {
  RackFixture f;
  f.rack.selectWeapon(f.rack, 2);
  EXPECT_TRUE(f.rack.switching);
  // With a switch time of 0.4 s the swap is due at 0.2 s: the checks fall at about 0.1, 0.25 and
  // 0.45 s.
  seconds(f.engine, 0.1f);
  EXPECT_TRUE(f.rifle.activeSelf()) << "the old gun goes down first";
  EXPECT_EQ(f.sniperGun.bulletsNumberCalls, 0);

  seconds(f.engine, 0.15f);  // past half the switch
  EXPECT_EQ(f.rack.currentWeapon, 2);
  EXPECT_FALSE(f.rifle.activeSelf());
  EXPECT_TRUE(f.sniper.activeSelf());
  EXPECT_EQ(f.sniperGun.bulletsNumberCalls, 1);
  EXPECT_EQ(f.overlay.sniperCalls, std::vector<bool>{true});
  EXPECT_TRUE(f.rack.switching);

  seconds(f.engine, 0.2f);
  EXPECT_FALSE(f.rack.switching);
  f.rack.selectWeapon(f.rack, 1);
  seconds(f.engine, 0.5f);
  EXPECT_EQ(f.overlay.sniperCalls, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.rifleGun.bulletsNumberCalls, 1);
}

TEST(WeaponRack, IgnoresSelectionsOutOfRangeOrDuringASwitch) {
  RackFixture f;
  f.rack.selectWeapon(f.rack, 3);
  f.rack.selectWeapon(f.rack, -1);
  EXPECT_FALSE(f.rack.switching);
  f.rack.selectWeapon(f.rack, 2);
  // Dropped, not queued: a queued one would leave the rack on slot 0 after the second that
  // follows.
  f.rack.selectWeapon(f.rack, 0);  // while the first switch runs
  seconds(f.engine, 1);
  EXPECT_EQ(f.rack.currentWeapon, 2);
  EXPECT_FALSE(f.hands.activeSelf());
}

struct KeyCase {
  const char* what;
  // Null when the case uses the wheel instead of a key.
  bool PlayerIntent::*press;
  float wheel;
  int slot;
};
class RackKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RackKeys, TheIntentPicksTheSlot) {
  RackFixture f;
  if (GetParam().press) f.intent.*GetParam().press = true;
  f.intent.mouseWheel = GetParam().wheel;
  f.engine.frame(kDt);
  // The input lasts one frame, so a case makes one step from slot 1, and the half second below
  // covers the whole switch.
  if (GetParam().press) f.intent.*GetParam().press = false;
  f.intent.mouseWheel = 0;
  seconds(f.engine, 0.5f);
  EXPECT_EQ(f.rack.currentWeapon, GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RackKeys,
    ::testing::Values(KeyCase{"Key2", &PlayerIntent::selectWeap2Press, 0, 2},
                      KeyCase{"Next", &PlayerIntent::selectNextPress, 0, 2},
                      KeyCase{"Previous", &PlayerIntent::selectPrevPress, 0, 0},
                      KeyCase{"WheelDown", nullptr, -0.1f, 0},
                      KeyCase{"Key9BeyondTheList", &PlayerIntent::selectWeap9Press, 0, 1}),
    [](const auto& c) { return std::string(c.param.what); });

}  // namespace
}  // namespace fo::test
