#include <gtest/gtest.h>

#include "enemies_fixture.h"

namespace game::test {
namespace {

class Templates : public EnemiesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Templates, PassTheContentValidator) {
  const std::string dir = std::string(FO_SOURCE_DIR) + "/content";
  for (const fo::LoadError& e : fo::validateFile(dir, dir + "/templates/" + GetParam() + ".json", true))
    ADD_FAILURE() << e.text();
}

INSTANTIATE_TEST_SUITE_P(Enemies, Templates,
                         ::testing::Values("soldier", "soldier_standing", "soldier_shooter", "zombie", "creature",
                                           "enemy_bullet", "enemy_shell", "popup_body", "popup_legs", "drop_gold",
                                           "drop_cash", "drop_gun", "drop_health", "drop_ammo"));

TEST_F(Templates, ATemplateSoldierSeesFiresAndTurnsToARagdoll) {
  level(3, 1, 1);
  player({0, 0, 12});
  marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
  fo::Object* o = engine.instantiate(findTemplate("soldier_shooter"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  auto* ai = o->getComponent<EnemyAIManager>();
  ASSERT_NE(ai, nullptr);
  run(1);
  EXPECT_TRUE(ai->playerVisible());
  EXPECT_LT(ai->currentBullets, ai->totalBullet);
  EXPECT_EQ(o->getComponent<fo::Animator>()->currentState(), "StandingFire");
  ai->isHeadShot = true;
  ai->HealthManager();
  EXPECT_TRUE(ai->isDead);
  EXPECT_FALSE(o->find("Body")->getComponent<fo::RigidBody>()->isKinematic);
  EXPECT_NE(o->find("Gun")->getComponent<fo::RigidBody>(), nullptr);
}

TEST_F(Templates, ATemplateZombieChasesThePlayer) {
  level(3, 3, 1);
  player({0, 0, 15});
  engine.createObject("PlayerBar").tag = "fill";
  fo::Object* o = engine.instantiate(findTemplate("zombie"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  run(1.5f);
  EXPECT_GT(o->transform().position().z, 2.0f);
  EXPECT_TRUE(o->getComponent<fo::ClipPlayer>()->isPlaying("run"));
}

}  // namespace
}  // namespace game::test
