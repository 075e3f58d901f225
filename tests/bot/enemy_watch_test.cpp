// The stuck-enemy check the bot table reads: an enemy that wants to go
// somewhere and has not moved a metre in 10 s while out of the player's
// sight is reported once; one in sight, one that moves, or one with nowhere
// to go is not.
#include "tools/bot/enemy_watch.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"

namespace fo::test {
namespace {

TEST(EnemyWatch, ReportsAnEnemyThatCannotMoveOutOfSightOnceAfterTenSeconds) {
  Engine engine;
  // An agent with no navigation mesh under it can go nowhere it is sent.
  Object& stuck = engine.createObject("Stuck");
  stuck.addComponent<NavAgent>();
  Object& seen = engine.createObject("InSight");
  seen.addComponent<NavAgent>();
  Object& walker = engine.createObject("Walker");
  walker.addComponent<NavAgent>();
  Object& guard = engine.createObject("Guard");  // no agent: stands by design

  bot::EnemyWatch watch;
  for (float t = 0; t <= 25; t += 0.5f) {
    walker.transform().setPosition({t * 0.5f, 0, 0});
    watch.observe(stuck, false, t);
    watch.observe(seen, t > 5, t);
    watch.observe(walker, false, t);
    watch.observe(guard, false, t);
    if (t < bot::EnemyWatch::kStuckAfter) {
      EXPECT_TRUE(watch.stuck().empty()) << "at " << t << " s";
    }
  }
  ASSERT_EQ(watch.stuck().size(), 1u);
  EXPECT_EQ(watch.stuck()[0].rfind("Stuck at (", 0), 0u) << watch.stuck()[0];
}

}  // namespace
}  // namespace fo::test
