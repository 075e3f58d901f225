// How dangerous the shipped levels are to a player who does nothing: in
// challenge mode a standing player should last longer on the first levels
// than on later ones, and not fall within seconds of level 1.
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/game_fixture.h"
#include "game/flow/level_catalogue.h"
#include "platform/fps/player_controller.h"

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

}  // namespace
}  // namespace game::test
