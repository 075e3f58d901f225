/*
 * Checks which guns the rack holds and which one is in hand, and what touching a pickup does to
 * the rack, the clip, the hit points and the HUD. The fixture's `rig` builds rack, guns and
 * buttons and must run before a test uses them, while `player` must come before the player's
 * object is touched to anything. Effects mostly come through simulated time: `touch` moves an
 * object onto a pickup and lets the physics step, and `seconds` runs the frames in which switches
 * and locks finish. The switcher, the bridge and the store are global, so each test starts by
 * clearing them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/controls/input_control.h"
#include "game/flow/gamecontroller.h"
#include "game/weapons/game_play.h"
#include "game/weapons/pickups.h"
#include "game/weapons/register_weapons.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/fps/damage_indicator.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// What a pickup is: one kind flag set.
struct Kind {
  // Read only for a gun, as an index into the switcher's `weapon_` list, counted from 0.
  int weaponNumber = 0;
  bool isWeapon = false, isHealth = false, isBullets = false, isCash = false, isGold = false;
};

// A weapon rack holding its empty hands, 31 plain gun objects under it, the
// two switch buttons, and the player: a capsule tagged "Player" with a
// player controller. Pickups are made on demand away from the player and
// touched by moving him onto them.
class Loadout : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh store in memory keeps anything saved by one test from reaching the next.
    fo::setStore(std::make_unique<fo::MemoryStore>());
    game_play::ins.reset();
    gamecontroller::instance.reset();
    InputControl::ins.reset();
    engine.setFixedStep(kDt);
  }
  void TearDown() override {
    // The globals are let go while the engine, a member of the fixture, still exists.
    game_play::ins.reset();
    InputControl::ins.reset();
  }

  // Builds the rack; `guns` gun objects, `seed` for the start draws.
  game_play& rig(int guns = 31, uint64_t seed = 1) {
    // Seeded before anything is built, so that the draws made at the start depend on the seed
    // alone.
    fo::random().seed(seed);
    // The callbacks are held while the lists are filled. Run too early, the switcher would start
    // with no guns and no buttons.
    engine.scenes().holdCallbacks();
    fo::Object& weapons = engine.createObject("Weapons");
    rack = &weapons.addComponent<fo::WeaponRack>();
    rack->switchTime = 0.2f;
    fo::Object& hands = engine.createObject("Hands", &weapons);
    // The hands take position 0, so guns start at position 1 and `weapon_[0]` ends up at position
    // 1.
    rack->weaponOrder.push_back(&hands);
    gp = &weapons.addComponent<game_play>();
    for (int i = 0; i < guns; ++i) {
      fo::Object& g = engine.createObject("Gun" + std::to_string(i), &weapons);
      g.setActive(false);
      gp->weapon_.push_back(&g);
    }
    for (const char* n : {"Switch1", "Switch2"}) {
      fo::Object& b = engine.createObject(n);
      buttons.push_back(&b.addComponent<fo::Button>());
      // Both buttons call the same operation by name, so either one moves on to the next gun.
      buttons.back()->onClick.push_back({&weapons, "Gun_switch", {}});
      gp->gunSwitchButton.push_back(buttons.back());
    }
    engine.scenes().releaseCallbacks();
    // Runs the callbacks held back above, now that the rack, the guns and the buttons are all in
    // place.
    engine.runCreateAndEnable(weapons);
    seconds(0.5f);  // start and the first switch
    return *gp;
  }

  fo::PlayerController& player() {
    fo::Object& p = engine.createObject("Player");
    p.tag = "Player";
    auto& capsule = p.addComponent<fo::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    playerObject = &p;
    return p.addComponent<fo::PlayerController>();
  }

  fo::Object& pickup(Kind proto, fo::Vec3 at = {20, 0, 0}) {
    fo::Object& o = engine.createObject("Pickup");
    o.transform().setPosition(at);
    auto& box = o.addComponent<fo::BoxCollider>();
    // A trigger reports the contact without pushing the player away.
    box.isTrigger = true;
    box.size = {1, 1, 1};
    auto& p = o.addComponent<PickWeaponFromGround>();
    p.weaponNumber = proto.weaponNumber;
    p.isWeapon = proto.isWeapon;
    p.isHealth = proto.isHealth;
    p.isBullets = proto.isBullets;
    p.isCash = proto.isCash;
    p.isGold = proto.isGold;
    return o;
  }

  // Moves `who` onto `target`, steps, and moves it back out.
  void touch(fo::Object& who, fo::Object& target) {
    const fo::Vec3 home = who.transform().position();
    // The place is read before time runs on, because the touch may destroy the target.
    who.transform().setPosition(target.transform().position());
    seconds(0.05f);
    who.transform().setPosition(home);
    seconds(0.05f);
  }

  void seconds(float s) {
    // Rounded to the nearest frame, so that 0.05 s is three frames even if the quotient falls just
    // short of 3.
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine.frame(kDt);
  }

  // A click as a finger gives it: swallowed while the button is locked.
  void press(fo::Button& b) {
    fo::ui::Pointer p;
    if (b.pointerDown(p)) b.pointerUp(p, true);
  }

  // A position on the rack, not an index into `weapon_`: gun 15 can be in hand at position 12.
  int held() const { return rack->currentWeapon; }
  fo::Object* heldObject() const { return rack->weaponOrder[static_cast<size_t>(held())].get(); }

  fo::Engine engine;
  // Declared after the engine it refers to, so it is also destroyed before it.
  fo::PhysicsSystem physics{engine};
  fo::WeaponRack* rack = nullptr;
  game_play* gp = nullptr;
  std::vector<fo::Button*> buttons;
  fo::Object* playerObject = nullptr;
};

TEST_F(Loadout, StartPutsElevenGunsOnTheRackAndDrawsTheStartingOne) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // The same draws the start makes: the start position, then the switch.
    fo::random().seed(seed);
    // The result is not needed, but the draw must be made so that the next one gives the number
    // the start will get.
    fo::random().range(0, 11);
    const int draw = fo::random().range(0, 31);
    // Eleven of the 31 numbers name a rack position and the rest fall back to the first: a draw of
    // 4 gives position 5, a draw of 20 gives position 1.
    const int expected = draw > 10 ? 1 : draw + 1;

    // Each seed needs a new level, so the globals, the button list and the scene are cleared in
    // turn before `rig` builds again. Button pointers kept from the last round would point to
    // destroyed objects.
    Loadout::TearDown();
    buttons.clear();
    engine.destroySceneObjects();
    game_play& g = rig(31, seed);
    ASSERT_EQ(rack->weaponOrder.size(), 12u) << "hands + positions 1 .. 11";
    for (int pos = 1; pos <= 11; ++pos) EXPECT_EQ(rack->weaponOrder[pos], g.weapon_[pos - 1]) << pos;
    // Ten, although eleven guns are on the rack: the first is not counted as unlocked.
    EXPECT_EQ(g.totalUnlockedGuns, 10);
    EXPECT_EQ(g.weapon.size(), 31u + 1 + 10) << "every gun, the first once more, and the ten added";
    EXPECT_EQ(held(), expected) << "seed " << seed << " draw " << draw;
    EXPECT_EQ(g.gunSwitchPosition(), expected);
    EXPECT_TRUE(heldObject()->activeSelf());
    EXPECT_GE(g.startPosition(), 0);
    EXPECT_LE(g.startPosition(), 11);
  }
}

TEST_F(Loadout, SwitchButtonsCycleAndLockForTheSwitchTime) {
  game_play& g = rig();
  EXPECT_FALSE(buttons[0]->interactable()) << "locked at start";
  // Together with the half second in `rig` this makes 1.6 s.
  seconds(1.1f);  // 1.6 s since the start
  ASSERT_TRUE(buttons[0]->interactable()) << "the start unlock comes at 1.5 s";

  // Walk to position 11, then the next press wraps to 1.
  int pos = held();
  // The buttons take turns to show that they share one position. The limit of twelve presses ends
  // the loop if 11 is never reached.
  for (int presses = 0; presses < 12 && pos != 11; ++presses) {
    press(*buttons[presses % 2]);
    // Longer than the lock, so the next press is accepted.
    seconds(1.7f);
    pos = pos == 11 ? 1 : pos + 1;
    ASSERT_EQ(held(), pos);
  }
  ASSERT_EQ(held(), 11);
  press(*buttons[0]);
  seconds(0.5f);
  // Wraps to 1 and not to 0, so the empty hands are left out of the round.
  EXPECT_EQ(held(), 1);
  EXPECT_EQ(g.gunSwitchPosition(), 1);

  // A second press inside the lock, on either button, does nothing.
  press(*buttons[1]);
  seconds(0.5f);
  EXPECT_EQ(held(), 1);
  // The refused press must not have made the lock longer; the waits since the last switch add up
  // to 0.5 + 0.5 + 0.7 = 1.7 s.
  seconds(0.7f);  // 1.7 s after the last switch
  press(*buttons[1]);
  seconds(0.5f);
  // One step on from 1: the refused press was dropped, not saved for later.
  EXPECT_EQ(held(), 2);
}

TEST_F(Loadout, GunPickupAddsARackPositionAndSelectsIt) {
  game_play& g = rig();
  player();
  seconds(1.2f);
  // Kept because the pickup changes the gun in hand but must leave the buttons' own place alone,
  // as the last check of this part shows.
  const int before = g.gunSwitchPosition();
  fo::Object& p = pickup({.weaponNumber = 15, .isWeapon = true});
  touch(*playerObject, p);
  seconds(0.3f);
  EXPECT_EQ(engine.findByName("Pickup"), nullptr) << "the pickup is used up";
  EXPECT_EQ(g.totalUnlockedGuns, 11);
  ASSERT_EQ(rack->weaponOrder.size(), 13u);
  EXPECT_EQ(rack->weaponOrder[12], g.weapon_[15]);
  EXPECT_EQ(held(), 12) << "the new gun is in hand at once";
  EXPECT_EQ(g.weapon.back(), g.weapon_[15]);
  EXPECT_EQ(g.gunSwitchPosition(), before) << "the buttons go on from the gun they chose";

  // Switching now cycles through twelve positions.
  std::set<int> seen;
  for (int i = 0; i < 12; ++i) {
    // Called directly, so the buttons' lock plays no part. The 0.3 s after it outlast the 0.2 s
    // switch time, so `held` is read once the switch is done.
    g.Gun_switch();
    seconds(0.3f);
    seen.insert(held());
  }
  // Twelve different positions in twelve calls means none came twice, and the highest being 12
  // shows that the new gun is among them.
  EXPECT_EQ(seen.size(), 12u);
  EXPECT_EQ(*seen.rbegin(), 12);
}

TEST_F(Loadout, GunPickupWithoutSwitcherOrRackOnlyDisappears) {
  // No `rig` here, so for the first pickup there is no switcher at all.
  player();
  fo::Object& p = pickup({.weaponNumber = 3, .isWeapon = true});
  touch(*playerObject, p);
  EXPECT_EQ(engine.findByName("Pickup"), nullptr);

  // A switcher with no rack beside it: the gun is handed to the level only.
  fo::Object& lone = engine.createObject("Lone");
  game_play& g = lone.addComponent<game_play>();
  // The list is filled before the first frame runs, so the start finds all 31 guns.
  for (int i = 0; i < 31; ++i) g.weapon_.push_back(&engine.createObject("G" + std::to_string(i), &lone));
  seconds(0.1f);
  ASSERT_EQ(game_play::ins.get(), &g);
  const size_t handed = g.weapon.size();
  fo::Object& p2 = pickup({.weaponNumber = 3, .isWeapon = true});
  touch(*playerObject, p2);
  EXPECT_EQ(g.weapon.size(), handed + 1);
  EXPECT_EQ(g.totalUnlockedGuns, 10) << "no rack position was added";
}

struct HealthCase {
  float before, after, barGain;
};

TEST_F(Loadout, HealthPickupRaisesHitPointsAndTheHudToAtMostAHundred) {
  fo::PlayerController& pc = player();
  fo::Object& hudObj = engine.createObject("HUD");
  fo::DamageIndicator& hud = hudObj.addComponent<fo::DamageIndicator>();
  hud.player = &pc;
  fo::Image& bar = engine.createObject("Bar", &hudObj).addComponent<fo::Image>();
  hud.healthBar = &bar;
  seconds(0.1f);
  // A pickup is worth 29: 60 becomes 89, and 85 would become 114 but stops at 100. The bar still
  // gains the full 0.29 in that case, and at 100 nothing changes.
  for (HealthCase c : {HealthCase{85, 100, 0.29f}, HealthCase{60, 89, 0.29f}, HealthCase{100, 100, 0}}) {
    pc.hitPoints = hud.healthValue = c.before;
    // Half full, so that a gain of 0.29 ends at 0.79 and is not cut off at the end of the bar.
    bar.setFillAmount(0.5f);
    fo::Object& p = pickup({.isHealth = true});
    // Straight to the pickup's contact: the HUD would otherwise re-read the
    // hit points on its own tick.
    p.getComponent<PickWeaponFromGround>()->onTriggerEnter(*playerObject->getComponent<fo::CapsuleCollider>());
    EXPECT_FLOAT_EQ(pc.hitPoints, c.after) << c.before;
    EXPECT_FLOAT_EQ(hud.healthValue, c.after) << c.before;
    EXPECT_NEAR(bar.fillAmount(), 0.5f + c.barGain, 1e-5f) << c.before;
    EXPECT_TRUE(p.destroyed()) << "used up even at full health";
    seconds(0.05f);
  }
}

TEST_F(Loadout, BulletsPickupGrowsTheClipUnlessReloading) {
  rig();
  player();
  InputControl& bridge = playerObject->addComponent<InputControl>();
  // A gun of the rack with its clip size; the rest of its set-up is not needed here.
  fo::Object* gun = rack->weaponOrder[2].get();
  engine.scenes().holdCallbacks();
  WeaponBehavior& w = gun->addComponent<WeaponBehavior>();
  engine.scenes().releaseCallbacks();
  gp->Gun_switchOnStart();
  // Cleared by hand so that a switch under way from the start does not stand in the way of the
  // selection below.
  rack->switching = false;
  rack->selectWeapon(*gp, 2);
  seconds(0.5f);
  // The bullets go to the gun in hand, so the test means nothing unless that is the one with the
  // weapon component.
  ASSERT_EQ(held(), 2);
  w.bulletsPerClip = 40;

  touch(*playerObject, pickup({.isBullets = true}));
  // One pickup adds 10 rounds to the clip size.
  EXPECT_EQ(w.bulletsPerClip, 50);

  bridge.reloadPress = true;
  fo::Object& during = pickup({.isBullets = true});
  touch(*playerObject, during);
  EXPECT_EQ(w.bulletsPerClip, 50) << "bullets touched while reloading are lost";
  EXPECT_EQ(engine.findByName("Pickup"), nullptr);
}

TEST_F(Loadout, OnlyThePlayerPicksUp) {
  player();
  fo::Object& crate = engine.createObject("Crate");
  crate.tag = "Enemy";
  crate.addComponent<fo::SphereCollider>().radius = 0.3f;
  // Well away from both the player and the pickup, so that only `touch` brings them together.
  crate.transform().setPosition({-20, 0, 0});
  fo::Object& p = pickup({.isGold = true});
  touch(crate, p);
  // The pickup outlives the crate's touch, and the player's touch afterwards shows that it was
  // working all along.
  EXPECT_FALSE(p.destroyed());
  EXPECT_EQ(engine.findByName("Pickup"), &p);
  touch(*playerObject, p);
  EXPECT_EQ(engine.findByName("Pickup"), nullptr);
}

TEST_F(Loadout, EnableJustOnGunsLeavesOnlyTheHeldGunActive) {
  game_play& g = rig();
  // Guns 0 and 4 are on the rack, 17 and 30 are not, so guns of both kinds have to be switched
  // off.
  for (int i : {0, 4, 17, 30}) g.weapon_[i]->setActive(true);
  fo::Object& p = engine.createObject("P");
  InputControl& bridge = p.addComponent<InputControl>();
  bridge.weaponRack = rack;
  registerWeaponsComponents();  // hands the bridge the level gun list's work
  EXPECT_EQ(p.call("EnableJustOnGuns"), 1);
  int active = 0;
  for (const fo::ObjectRef& o : g.weapon_) active += o->activeSelf() ? 1 : 0;
  // Counted over the whole gun list, not the rack, so a gun left on outside the rack would show.
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(heldObject()->activeSelf());
}

TEST_F(Loadout, DisplayHelpersShowTheirModels) {
  fo::random().seed(9);
  fo::Object& scopePickup = engine.createObject("ScopePickup");
  auto& scope = scopePickup.addComponent<RandomEnableGunForPickUp>();
  fo::Object& shown = engine.createObject("Later");
  shown.setActive(false);
  auto& later = engine.createObject("Timer").addComponent<EnableGunsAfterSOmeTime>();
  later.objes = &shown;
  later.timerForOn = 2;
  for (int i = 0; i < 4; ++i) {
    fo::Object& m = engine.createObject("Scope" + std::to_string(i), &scopePickup);
    m.setActive(false);
    // Filled after the component was added but before the first frame, so the draw has four models
    // to choose from.
    scope.guns.push_back(&m);
  }
  seconds(0.1f);
  int active = 0;
  for (const fo::ObjectRef& m : scope.guns) active += m->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  // The number the component keeps must name the model it switched on, not just any of the four.
  EXPECT_TRUE(scope.guns[static_cast<size_t>(scope.scopeNumber)]->activeSelf());

  EXPECT_FALSE(shown.activeSelf());
  // With the 0.1 s above this makes 2.1 s, just past the timer of 2.
  seconds(2);
  EXPECT_TRUE(shown.activeSelf());
}

}  // namespace
}  // namespace game::test
