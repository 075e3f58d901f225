// How dangerous the shipped levels are to a player who does nothing: in
// challenge mode a standing player should last longer on the first levels
// than on later ones, and not fall within seconds of level 1.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <set>

#include "e2e/game_fixture.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/kill_enemey.h"
#include "game/enemies/skeleton_controll.h"
#include "game/flow/level_catalogue.h"
#include "platform/audio/audio_source.h"
#include "platform/fps/player_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game::test {
namespace {

constexpr float kGiveUp = 240;  // seconds of play a stand-still run is watched at most

float standStillSurvival(int mode, int level, uint64_t seed) {
  Game g(seed);
  g.start(mode, level);
  fo::bot::Options o;
  o.standStill = true;
  o.maxSeconds = kGiveUp;
  const fo::bot::Outcome r = g.play(o);
  return r.fail ? r.seconds : kGiveUp;
}

TEST(EnemyThreat, StandingStillInChallengeModeGetsDeadlierWithTheLevel) {
  std::vector<float> lasted;
  for (int level = 1; level <= 14; ++level) {
    lasted.push_back(standStillSurvival(2, level, 7));
    std::printf("mode 2 level %2d%s: a player standing still lasts %.1f s\n", level,
                levels::isSniperLevel(level) ? " (sniper)" : "", lasted.back());
  }
  EXPECT_GT(lasted[0], 30) << "level 1 gives a new player time";
  auto mean = [&](int from, int to) {
    float sum = 0;
    int n = 0;
    for (int l = from; l <= to; ++l)
      if (!levels::isSniperLevel(l)) sum += lasted[static_cast<size_t>(l - 1)], ++n;
    return sum / static_cast<float>(n);
  };
  EXPECT_GT(mean(1, 4), mean(11, 14)) << "later levels are harder";
  EXPECT_LT(lasted[13], kGiveUp) << "level 14 kills a player who does nothing";
}

// Zombies run up to a player who stands still and strike him; they stay
// upright while they do, whatever the height of the point they face.
TEST(EnemyThreat, ZombiesReachAndStrikeAPlayerWhoStandsStill) {
  Game g(3);
  g.start(3, 1);
  auto* player = g.engine().findComponent<fo::PlayerController>();
  ASSERT_NE(player, nullptr);
  float leastUp = 1;
  for (int i = 0; i < 60; ++i) {
    g.seconds(1);
    for (skeletonControll* z : g.engine().findComponents<skeletonControll>())
      leastUp = std::min(leastUp, z->transform().up().y);
  }
  EXPECT_LT(player->hitPoints, 70) << "struck for a minute";
  EXPECT_GT(leastUp, 0.999f) << "a zombie leaned back as it turned";
  fo::Object* bar = g.engine().findByName("LevelOverlay/StrikeBar", true);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->activeInHierarchy()) << "zombie mode shows the strike bar";
  EXPECT_LT(bar->find("Fill")->getComponent<fo::Image>()->fillAmount(), 1) << "the strikes lowered it";
}

// Outside zombie mode no zombie strikes, and the strike bar would stand
// full under the health bar as if it were a second one.
TEST(EnemyThreat, TheStrikeBarIsShownInZombieModeOnly) {
  for (int mode : {1, 2}) {
    Game g(1);
    g.start(mode, 1);
    fo::Object* bar = g.engine().findByName("LevelOverlay/StrikeBar", true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->activeInHierarchy()) << "mode " << mode;
  }
}

// A soldier's shots: one in three homes on the player, the others on two
// markers beside him that they reach without touching him; each shot is
// heard from the soldier's gun.
TEST(EnemyThreat, TwoShotsInThreeMissAndEachIsHeardFromTheGun) {
  Game g(5);
  g.start(2, 14);
  auto* player = g.engine().findComponent<fo::PlayerController>();
  ASSERT_NE(player, nullptr);
  bool heard = false;
  int shots = 0;
  for (int i = 0; i < 600 && player->hitPoints > 30; ++i) {
    g.seconds(0.05f);
    shots = 0;
    for (EnemyAIManager* s : g.engine().findComponents<EnemyAIManager>()) {
      shots += s->totalBullet - s->currentBullets;
      const fo::AudioSource* shot = s->gunfire.get();
      ASSERT_NE(shot, nullptr);
      EXPECT_EQ(shot->spatialBlend, 1) << "heard from where the soldier stands";
      heard = heard || shot->isPlaying();
    }
  }
  ASSERT_GT(shots, 20);
  EXPECT_TRUE(heard);
  const float hits = (100 - player->hitPoints) / 3.6f;
  EXPECT_LT(hits / static_cast<float>(shots), 0.5f) << hits << " hits of " << shots << " shots";
}

struct Placed {
  std::set<std::string> kinds;  // isPatrol / isStanding / isCanShoot
  std::vector<fo::Vec3> starts;
  std::set<std::vector<float>> routes;
};

Placed placedOn(int mode, int level) {
  Game g(1);
  g.start(mode, level);
  Placed p;
  for (EnemyAIManager* s : g.engine().findComponents<EnemyAIManager>()) {
    p.kinds.insert(std::string(s->isPatrol ? "patrol" : s->isStanding ? "standing" : "other") +
                   (s->isCanShoot ? "+shoots" : ""));
    p.starts.push_back(s->transform().position());
    std::vector<float> route;
    for (const fo::ObjectRef& w : s->movementPoints) {
      EXPECT_TRUE(w) << "every soldier has four waypoints";
      if (w) route.insert(route.end(), {w->transform().position().x, w->transform().position().z});
    }
    p.routes.insert(route);
  }
  return p;
}

// Levels that share a scene each place their own soldiers, at their own
// spawn points, on their own routes, and later ones bring more kinds.
TEST(EnemyThreat, LevelsSharingASceneEachHaveTheirOwnSoldiers) {
  const Placed two = placedOn(1, 2), nine = placedOn(1, 9), late = placedOn(1, 37);
  for (const Placed* p : {&two, &nine, &late})
    EXPECT_EQ(p->routes.size(), p->starts.size()) << "each soldier its own route";
  EXPECT_NE(two.starts, nine.starts);
  EXPECT_NE(nine.starts, late.starts);
  EXPECT_NE(two.routes, late.routes);
  EXPECT_GE(late.kinds.size(), 3u) << "patrols, standing guards and shooters";
  EXPECT_TRUE(late.kinds.count("patrol+shoots"));
}

// The melee creatures stand in their places; bullets kill one, and the
// level's "Kill :" label counts it.
TEST(EnemyThreat, ACreatureShotDeadCountsOnTheKillLabel) {
  Game g(2);
  g.start(1, 4);
  std::vector<EnemyAI*> creatures = g.engine().findComponents<EnemyAI>();
  ASSERT_FALSE(creatures.empty()) << "the forest camp holds creatures";
  fo::Object* label = g.engine().findByName("LevelOverlay/KillLabel");
  ASSERT_NE(label, nullptr);
  const int before = KillEnemey::KillEnmey;
  EnemyAI& c = *creatures.front();
  while (c.hitHealth() > 0) c.HealthManager();
  g.seconds(0.2f);
  EXPECT_TRUE(c.isDie);
  EXPECT_EQ(label->getComponent<fo::Text>()->text(), "Kill :" + std::to_string(before + 1));
}

}  // namespace
}  // namespace game::test
