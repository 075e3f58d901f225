/*
 * Checks the player's hit points, hurt flash, death and use key through a fixture with a damage
 * log and a level double. Damage goes in by direct calls, whose effect on hit points and flash can
 * be read at once; aiming, the delayed death notice and picking up need frames. The log is
 * registered as a listener to show which hits are announced, and the level double counts the end
 * and the kill.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_intent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace fo::test {
namespace {

class DamageLog : public Component, public DamageListener {
 public:
  std::vector<std::pair<float, Object*>> hits;
  void playerDamaged(float amount, Object* sender) override { hits.emplace_back(amount, sender); }
  static void describe(TypeBuilder<DamageLog>& t) { t.name("DamageLog"); }
};

// Something in front of the player that can be picked up.
class Pickup : public Component {
 public:
  int picked = 0;
  void PickUpItem() { ++picked; }
  // The controller knows nothing of this test class, so the use key reaches the item by the name
  // given here.
  static void describe(TypeBuilder<Pickup>& t) { t.name("Pickup").op("PickUpItem", &Pickup::PickUpItem); }
};

struct PlayerFixture {
  Engine engine;
  PhysicsSystem physics{engine};
  Object& player = engine.createObject("Player");
  PlayerIntent& intent = player.addComponent<PlayerIntent>();
  PlayerController& controller = player.addComponent<PlayerController>();
  DamageLog& log = player.addComponent<DamageLog>();
  OverlayDouble& level = engine.createObject("Level").addComponent<OverlayDouble>();

  PlayerFixture() {
    controller.addDamageListener(log);
    engine.frame(kDt);
  }
};

TEST(PlayerController, DamageAndHealingStayWithinZeroAndTheMaximum) {
  PlayerFixture f;
  Object& soldier = f.engine.createObject("Soldier");
  f.controller.applyDamageFrom(30, &soldier);
  f.controller.ApplyDamage(0);   // nothing
  f.controller.ApplyDamage(-5);  // nothing either
  EXPECT_FLOAT_EQ(f.controller.hitPoints, 70);
  ASSERT_EQ(f.log.hits.size(), 1u) << "only real damage is announced";
  EXPECT_EQ(f.log.hits[0].first, 30);
  EXPECT_EQ(f.log.hits[0].second, &soldier);

  // 70 + 50 would be 120, so this meets the upper limit; the 250 below meets the lower one.
  f.controller.HealPlayer(50);
  EXPECT_FLOAT_EQ(f.controller.hitPoints, 100) << "healing stops at the maximum";
  f.controller.ApplyDamage(250);
  EXPECT_FLOAT_EQ(f.controller.hitPoints, 0) << "no negative hit points";
  f.controller.HealPlayer(50);
  EXPECT_FLOAT_EQ(f.controller.hitPoints, 0) << "the dead are not healed";
}

// The hurt flash answers the size of a hit: a soldier's bullet flashes in
// full, a vehicle's hose of tiny hits every frame barely tints the screen.
TEST(PlayerController, TheHurtFlashFollowsTheSizeOfTheHit) {
  PlayerFixture f;
  Object& canvas = f.engine.createObject("Flash");
  Image& flash = canvas.addComponent<Image>();
  f.controller.hurtFlash = &flash;
  flash.setAlpha(0);  // as the controller leaves it at its start
  f.controller.ApplyDamage(2.1f);
  EXPECT_FLOAT_EQ(flash.color().a, f.controller.hurtStrength);
  flash.setAlpha(0);
  for (int i = 0; i < 60; ++i) {
    f.controller.ApplyDamage(0.001f);
    f.engine.frame(kDt);
  }
  EXPECT_LT(flash.color().a, 0.01f) << "a second of the hose leaves the view clear";
  // A hit of 1 gives half of hurtStrength where 2.1 gave all of it, so the flash grows with the
  // damage up to a ceiling.
  f.controller.ApplyDamage(1);
  EXPECT_NEAR(flash.color().a, f.controller.hurtStrength / 2, 0.01f);
}

TEST(PlayerController, DeathTellsTheLevelOnce50msLater) {
  PlayerFixture f;
  // The hold stays on to the end of the test, so the last check shows that death, not a released
  // key, keeps the zoom off.
  f.intent.zoomHold = true;
  f.engine.frame(kDt);
  ASSERT_TRUE(f.controller.zoomed);

  f.controller.ApplyDamage(100);
  EXPECT_TRUE(f.controller.dead);
  EXPECT_FALSE(f.controller.zoomed) << "dying ends aiming";
  EXPECT_EQ(f.level.ended, 1);
  f.controller.ApplyDamage(10);  // a second bullet of the same burst
  f.engine.frame(0.04f);
  EXPECT_EQ(f.level.kills, 0) << "not before 0.05 s";
  // 0.04 + 0.1 s is well past the delay, and the count of 1 shows that the second hit did not
  // start another notice.
  seconds(f.engine, 0.1f);
  EXPECT_EQ(f.level.kills, 1);
  EXPECT_EQ(f.log.hits.size(), 1u) << "damage after death is not announced";
  f.engine.frame(kDt);
  EXPECT_FALSE(f.controller.zoomed) << "the dead do not aim";
}

TEST(PlayerController, UseCallsPickUpItemOnWhatIsInFrontAndInReach) {
  PlayerFixture f;
  f.player.addComponent<Camera>();
  Object& near = f.engine.createObject("Near");
  near.transform().setLocalPosition({0, 0, 2});
  // The near face is at 2 - 0.1 = 1.9 m, inside the reach; once moved to 4 it is at 3.9 m.
  near.addComponent<BoxCollider>().size = {1, 1, 0.2f};
  Pickup& item = near.addComponent<Pickup>();

  f.intent.useHold = true;
  seconds(f.engine, 0.2f);
  EXPECT_EQ(item.picked, 1) << "once per press, not every frame it is held";
  f.intent.useHold = false;
  // This frame lets the controller see the key released. Without it the next hold would count as
  // the same press, and the distance check would prove nothing.
  f.engine.frame(kDt);

  near.transform().setLocalPosition({0, 0, 4});  // beyond the 2.5 m reach
  f.intent.useHold = true;
  seconds(f.engine, 0.1f);
  EXPECT_EQ(item.picked, 1);
}

}  // namespace
}  // namespace fo::test
