// The bot's judgement of a fight on hand-built ground: whom to fight, when
// it is outgunned and where cover is.
#include "tools/bot/tactics.h"

#include "physics/world_fixture.h"

namespace fo::test {
namespace {

bot::Seen enemy(Object& root, float distance, bool visible = true, bool zombie = false) {
  bot::Seen s;
  s.root = &root;
  s.aim = root.transform().position() + Vec3{0, 1.5f, 0};
  s.distance = distance;
  s.visible = visible;
  s.zombie = zombie;
  return s;
}

class Tactics : public PhysicsTest {};

TEST_F(Tactics, FightsTheSoldierInFireRangeFirstAndKeepsItsTargetAgainstSmallChanges) {
  Object& far = engine.createObject("Far");
  Object& near = engine.createObject("Near");
  Object& unseen = engine.createObject("Unseen");
  // In a soldier's fire range beats being nearer out of it.
  std::vector<bot::Seen> seen = {enemy(far, 30), enemy(near, 16), enemy(unseen, 5, false)};
  EXPECT_EQ(bot::pickTarget(seen, nullptr)->root, &near) << "an unseen enemy is never the target";
  // Out of everyone's range the target stays until another is much nearer.
  seen = {enemy(far, 30), enemy(near, 25)};
  EXPECT_EQ(bot::pickTarget(seen, &far)->root, &far);
  seen = {enemy(far, 60), enemy(near, 19)};
  EXPECT_EQ(bot::pickTarget(seen, &far)->root, &near);
  seen = {enemy(far, 30, false)};
  EXPECT_EQ(bot::pickTarget(seen, &far), nullptr);
}

TEST_F(Tactics, OutgunnedByTwoInReachOrByFastLosses) {
  Object& a = engine.createObject("A");
  Object& b = engine.createObject("B");
  struct Case {
    std::vector<bot::Seen> seen;
    float hp, lossRate;
    bool outgunned;
  };
  const Case cases[] = {
      {{enemy(a, 15)}, 100, 0, false},
      {{enemy(a, 15), enemy(b, 19)}, 100, 0, true},
      {{enemy(a, 15), enemy(b, 19, false)}, 100, 0, false},  // the hidden one does not count
      {{enemy(a, 40), enemy(b, 45)}, 100, 0, false},
      {{enemy(a, 15)}, 60, 10, true},
      {{enemy(a, 2, true, true), enemy(b, 4, true, true)}, 100, 0, true},
      {{enemy(a, 2, true, true), enemy(b, 10, true, true)}, 100, 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(bot::outgunned(cases[i].seen, cases[i].hp, cases[i].lossRate, false), cases[i].outgunned) << "case " << i;
  // Snipers reach him from much further.
  EXPECT_TRUE(bot::outgunned({enemy(a, 40), enemy(b, 60)}, 100, 0, true));
  EXPECT_FALSE(bot::outgunned({enemy(a, 40), enemy(b, 70)}, 100, 0, true));
}

TEST_F(Tactics, CoverIsTheSpotBehindTheWallAndBackingOffWithoutOne) {
  flatGround();
  Object& self = engine.createObject("Player");
  Object& soldier = engine.createObject("Soldier");
  soldier.transform().setPosition({0, 0, 15});
  const std::vector<bot::Seen> seen = {enemy(soldier, 15)};
  const Vec3 eye{0, 1.6f, 0};

  // Open ground: backing away from the soldier.
  Vec3 to = bot::coverFrom(physics, eye, seen, &self, /*farFire=*/false);
  EXPECT_LT(to.z, -1) << "away from the soldier";

  // A wall to the right, between the soldier and the ground beside it.
  box("Wall", {4.5f, 1.5f, 1.5f}, {1.2f, 3, 0.6f});
  steps(1);
  to = bot::coverFrom(physics, eye, seen, &self, /*farFire=*/false);
  EXPECT_GT(to.x, 2) << "behind the wall, at (" << to.x << " " << to.z << ")";
  EXPECT_LT(to.z, 1.2f) << "on the player's side of it";
}

TEST_F(Tactics, AgainstSnipersCoverLeavesOneInSight) {
  flatGround();
  Object& self = engine.createObject("Player");
  Object& ahead = engine.createObject("Ahead");
  ahead.transform().setPosition({0, 0, 50});
  Object& left = engine.createObject("Left");
  left.transform().setPosition({-40, 0, 30});
  const Vec3 eye{0, 1.6f, 0};
  // One sniper in sight: backing off does not help against him, so it stays.
  EXPECT_EQ(bot::coverFrom(physics, eye, {enemy(ahead, 50)}, &self, /*farFire=*/true), eye);
  // Two: a spot the wall hides from one of them and not from the other.
  box("Wall", {-4.5f, 1.5f, 1.5f}, {0.6f, 3, 2});
  steps(1);
  const Vec3 to = bot::coverFrom(physics, eye, {enemy(ahead, 50), enemy(left, 50)}, &self, /*farFire=*/true);
  auto wallBetween = [&](Object& from) {
    const Vec3 e = from.transform().position() + Vec3{0, 1.5f, 0};
    RayHit h;
    return physics.raycast(e, glm::normalize(to - e), h, glm::distance(to, e));
  };
  EXPECT_NE(wallBetween(ahead), wallBetween(left)) << "at (" << to.x << " " << to.z << ")";
}

}  // namespace
}  // namespace fo::test
