// Hit resolution: region damage on soldiers and zombies with the kill
// consequences, the layer receivers and the push.
#include "platform/anim/animator.h"
#include "platform/physics/rigid_body.h"
#include "game/setpieces/register_setpieces.h"
#include "game/setpieces/stag_ai.h"
#include "game/setpieces/vehicles.h"
#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

// Fires single rounds at targets and follows what each hit sets off. SetUp gives the gun a blood
// template and builds a level controller whose banner can show which kill was reported.
class Hits : public WeaponTest {
 protected:
  WeaponBehavior* gun = nullptr;
  fo::Animator* banner = nullptr;

  void SetUp() override {
    WeaponTest::SetUp();
    gun = &makeGun([this](WeaponBehavior& g) {
      g.semiAuto = true;
      g.bloodEffect.ptr = engine.scenes().findTemplate("gun_blood", nullptr);
    });
    // The kill banner: one state per trigger, so the state shows which fired.
    fo::Object& level = engine.createObject("Level");
    fo::Object& bonus = engine.createObject("Bonus", &level);
    // Kept inactive until the animator has its states, parameters and transitions, so that it does
    // not come up half filled.
    bonus.setActive(false);
    banner = &bonus.addComponent<fo::Animator>();
    banner->states = {{"Idle"}, {"Kill"}, {"ZombieKill"}};
    banner->parameters = {{"isDie", fo::AnimatorParameterType::Trigger}, {"die02", fo::AnimatorParameterType::Trigger}};
    banner->transitions = {{"*", "Kill", "isDie"}, {"*", "ZombieKill", "die02"}};
    bonus.setActive(true);
    auto& controller = level.addComponent<gamecontroller>();
    controller.bonus = &bonus;
    startLevel();
    // Set after the level has started, so that kills are reported to this controller and its
    // banner whatever the start left here.
    gamecontroller::instance = &controller;
  }

  // One call is one round, as the gun is semi-automatic. The released tenth of a second at the end
  // makes the next call a new press.
  void shoot() {
    hold(true);
    run(0.1f);
    hold(false);
    run(0.1f);
  }
  fo::Object* bloodNear(fo::Vec3 at) const {
    // Blood is looked for among top-level objects and within a thousandth of a unit, close enough
    // to tell the origin of a hit object from a point 1.3 above it. Null means there is none at
    // that place.
    for (fo::Object* o : engine.roots())
      if (o->name() == "BloodSplash" && glm::length(o->transform().position() - at) < 1e-3f) return o;
    return nullptr;
  }
};

TEST_F(Hits, AKillingHeadShotCountsTheKillEverywhere) {
  FakeEnemy& soldier = enemy(10, "Head");
  // The soldier's collider sits on a child of its own, and it is this child that carries the
  // region's tag.
  fo::Object& head = *soldier.object().child(0);
  shoot();
  EXPECT_EQ(soldier.lastRegion, HitRegion::Head);
  EXPECT_TRUE(soldier.isDead);
  EXPECT_NE(bloodNear(head.transform().position()), nullptr) << "blood at the head's origin";
  EXPECT_EQ(WeaponBehavior::DieCount, 1);
  EXPECT_EQ(gamecontroller::headShotCounter, 1);
  EXPECT_EQ(gamecontroller::bodyShotCounter, 0);
  EXPECT_EQ(gun->Add, 1);
  EXPECT_EQ(gun->counter, 1);
  run(0.1f);
  EXPECT_EQ(banner->currentState(), "Kill");
  EXPECT_EQ(fo::store().getInt("totalpoints"), 250) << "from an empty store";
  // This brings the time since the kill to about 2.8 s, just short of the 3 s; the half second
  // after it goes past them.
  run(2.5f);
  EXPECT_FALSE(head.destroyed());
  run(0.5f);
  // Asked of the parent, since the object `head` refers to may be gone by now.
  EXPECT_EQ(soldier.object().childCount(), 0u) << "the head collider's object goes 3 s after the kill";
}

struct RegionCase {
  const char* tag;
  int mode;
  bool onCollider;  // the enemy sits on the collider's own object
  HitRegion flag;
  int headCounter, bodyCounter;
  float bloodHeight;  // above the hit object's origin
  const char* bannerState;
};
class KillRegion : public Hits, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(KillRegion, TheKillingHitsRegionDecidesFlagBloodCounterAndBanner) {
  const RegionCase& c = GetParam();
  // The mode picks the banner: 3 gives ZombieKill, 1 and 2 give Kill.
  MainMenuShooting::modeNum = c.mode;
  FakeEnemy* target = nullptr;
  fo::Object* hitObject = nullptr;
  if (c.onCollider) {
    hitObject = &box("Zombie", 10, {2, 2, 0.5f}, c.tag);
    target = &hitObject->addComponent<FakeEnemy>();
  } else {
    target = &enemy(10, c.tag);
    hitObject = target->object().child(0);
  }
  // With one hit point left a single round kills in each region, however much damage that region
  // takes.
  target->enemyHealth = 1;
  shoot();
  run(0.1f);
  EXPECT_EQ(target->lastRegion, c.flag);
  EXPECT_EQ(WeaponBehavior::DieCount, 1);
  EXPECT_EQ(gamecontroller::headShotCounter, c.headCounter);
  EXPECT_EQ(gamecontroller::bodyShotCounter, c.bodyCounter);
  EXPECT_NE(bloodNear(hitObject->transform().position() + fo::Vec3{0, c.bloodHeight, 0}), nullptr);
  EXPECT_EQ(banner->currentState(), c.bannerState);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, KillRegion,
    ::testing::Values(RegionCase{"Body", 1, false, HitRegion::Body, 0, 1, 0, "Kill"},
                      RegionCase{"Legs", 1, false, HitRegion::Legs, 0, 1, 0, "Kill"},
                      RegionCase{"Arms", 2, false, HitRegion::Arms, 0, 1, 0, "Kill"},
                      RegionCase{"Flesh", 1, true, HitRegion::Body, 0, 0, 1.3f, "Kill"},
                      RegionCase{"Head", 3, true, HitRegion::Body, 0, 0, 1.3f, "ZombieKill"},
                      RegionCase{"Legs", 3, true, HitRegion::Body, 0, 0, 1.3f, "ZombieKill"}));

TEST_F(Hits, ADeadEnemyTakesNoMoreRegionHits) {
  FakeEnemy& soldier = enemy(10, "Body");
  // Only the health is set to zero here; that alone must be enough for the gun to pass the enemy
  // over.
  soldier.enemyHealth = 0;
  shoot();
  EXPECT_EQ(soldier.healthCalls, 0);
  EXPECT_EQ(WeaponBehavior::DieCount, 0);
  EXPECT_EQ(bloodNear(soldier.object().child(0)->transform().position()), nullptr);
}

TEST_F(Hits, PelletsAfterTheKillingOneFindTheEnemyDead) {
  gun->projectileCount = 8;
  FakeEnemy& soldier = enemy(10, "Body");
  soldier.bodyDamage = 30;  // the fourth pellet kills
  shoot();
  // Three pellets take 90 and the fourth makes it 120, which kills. Pellets five to eight belong
  // to the same round but must find him dead, so the kill and its 250 points are given once.
  EXPECT_EQ(soldier.healthCalls, 4);
  EXPECT_EQ(WeaponBehavior::DieCount, 1);
  EXPECT_EQ(fo::store().getInt("totalpoints"), 250);
}

TEST_F(Hits, ALayerNineteenBoxTakesItsBreakableBeforeItsExplosive) {
  fo::Object& crate = box("Crate", 10);
  auto& breakable = soak<fo::BreakableReceiver>(crate, 19);
  auto& explosive = soak<fo::ExplosiveReceiver>(crate, 19);
  fo::Object& barrel = box("Barrel", 10, {4, 4, 0.5f});
  fo::Vec3 barrelAt = barrel.transform().localPosition();
  // Moved from the crate's distance to behind it, so that the crate takes the first round and the
  // barrel the second, once the crate is switched off.
  barrelAt.z = 20;
  barrel.transform().setLocalPosition(barrelAt);
  auto& lone = soak<fo::ExplosiveReceiver>(barrel, 19);
  shoot();
  EXPECT_EQ(hitsOf(breakable), 1);
  EXPECT_EQ(hitsOf(explosive), 0);
  crate.setActive(false);
  shoot();
  EXPECT_EQ(hitsOf(lone), 1) << "without a breakable the explosive takes it";
}

TEST_F(Hits, ReceiversAnswerOnlyOnTheirLayer) {
  struct Case {
    int layer;
    bool reached;
  };
  // Of the four layers only 1 and 19 pass a hit on to a breakable; on 9 and 0 the same crate gets
  // nothing.
  for (Case c : {Case{1, true}, Case{9, false}, Case{19, true}, Case{0, false}}) {
    SCOPED_TRACE(c.layer);
    fo::Object& crate = box("Crate", 10);
    auto& breakable = soak<fo::BreakableReceiver>(crate, c.layer);
    shoot();
    EXPECT_EQ(hitsOf(breakable), c.reached ? 1 : 0);
    // The next crate stands in the same place, so this one must be out of the line of fire first.
    crate.setActive(false);
  }
}

TEST_F(Hits, ACharacterLearnsTheShotsDirectionAndThatThePlayerFiredIt) {
  fo::Object& dummy = box("Dummy", 10);
  auto& character = soak<fo::CharacterDamageReceiver>(dummy, 13);
  shoot();
  EXPECT_EQ(hitsOf(character), 1);
  EXPECT_NEAR(character.hitDirection.z, 1, 1e-4f);
  // The attacker is the gun's object, not the player's; the player is told apart by the flag
  // checked next.
  EXPECT_EQ(character.attacker.get(), &gun->object());
  EXPECT_TRUE(character.hitByPlayer);
  // The tolerance leaves room for the camera to move between the shot and this check.
  EXPECT_NEAR(glm::length(character.attackerPosition - camObj->transform().position()), 0, 0.05f);
}

TEST_F(Hits, AGravityBodyIsPushedAtTheHitPointScaledByTheStep) {
  // The physics step equals the frame time used below, so that one frame is one step of push.
  engine.setFixedStep(0.02f);
  fo::Object& crate = box("Crate", 10, {1, 1, 1});
  auto& body = crate.addComponent<fo::RigidBody>();
  body.mass = 2;
  gun->force = 200;
  hold(true);
  // Step by step until the shot lands, then one physics step of push.
  for (int i = 0; i < 30 && gun->bulletsLeft == 40; ++i) engine.frame(0.02f);
  // The loop above also ends after 30 frames without a shot, and then the speed would mean
  // nothing.
  ASSERT_EQ(gun->bulletsLeft, 39);
  engine.frame(0.02f);
  // 100 N along the shot for one 0.02 s step on 2 kg: 1 m/s.
  EXPECT_NEAR(body.velocity().z, 1, 0.05f);
  EXPECT_NEAR(body.velocity().x, 0, 0.01f) << "gravity only pulls it down";
}

// The shipped set pieces take the gun's hits as enemies do, but they belong
// to their scene: killing one raises no kill or shot counter of the level.
class SetPieceHits : public Hits {
 public:
  void SetUp() override {
    // Done before the level is built, so that the set piece types are known when `kill` makes
    // objects from their templates.
    registerSetpiecesComponents();
    Hits::SetUp();
  }

  // `hurtsIn5s`: the hit points it takes from a player in range at least.
  template <class Piece>
  void kill(const char* templ, int hits, float hurtsIn5s = 0) {
    SCOPED_TRACE(templ);
    fo::Object* piece = engine.instantiate(*engine.scenes().findTemplate(templ, nullptr),
                                           fo::Vec3{0, walker->standingCamHeight - 0.5f, 8}, fo::math::identity());
    ASSERT_NE(piece, nullptr);
    // A Ref, because the piece may be destroyed while it is being shot at. The loop and the check
    // after it test the Ref before using it, and an empty one counts as killed.
    fo::Ref<Piece> target = piece->getComponent<Piece>();
    ASSERT_TRUE(target);
    // The piece is made by hand outside its own scene, so the player it aims at and the one it
    // hurts are set here.
    target->player = {playerObj};
    target->playerDamage = player;
    EXPECT_FALSE(target->hitTargetDead());
    if (hurtsIn5s > 0) {
      // In range, it fires on the player for real, not a scratch a frame.
      player->hitPoints = 100;
      run(5);
      EXPECT_LT(player->hitPoints, 100 - hurtsIn5s);
      // Filled up again so that the damage taken so far does not end the player before the piece
      // is destroyed.
      player->hitPoints = 100;
    }
    // A vehicle is gone a moment after its blast.
    for (int i = 0; i < hits && target && !target->hitTargetDead(); ++i) shoot();
    EXPECT_TRUE(!target || target->hitTargetDead()) << "destroyed by the gun";
    // Nothing sets the counters back between the calls of one test, so they must stay at zero over
    // all pieces so far.
    EXPECT_EQ(WeaponBehavior::DieCount, 0);
    EXPECT_EQ(gamecontroller::headShotCounter + gamecontroller::bodyShotCounter, 0);
    run(3.5f);  // gone before the next one stands in the line of fire
  }
};

TEST_F(SetPieceHits, SetPieceKillsAreNotCountedOnTheLevel) {
  // The second argument is the most rounds allowed, not the exact number needed. The stag has no
  // third one, so its attack is not measured.
  kill<stag_AI>("setpiece_stag", 2);
  kill<TankCOntroller>("setpiece_tank", 10, 15);
  kill<HelicopterController>("setpiece_helicopter", 10, 15);
}

}  // namespace
}  // namespace game::test
