// Two runs of the same seed print the same state hashes and the same
// outcome, on one core or on all of them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "run_game.h"
#include "support/temp_dir.h"

namespace fo::app {
namespace {

// The hash and outcome lines of a bot run on a fresh save.
std::string botRun(const std::string& start, const std::string& prefix = "") {
  const fo::test::TempDir dir;
  const Exit e = runGame("--headless --bot " + start + " --seed 11 --hash-every 300 --save-dir " + (dir / "save").string(),
                         dir, prefix);
  EXPECT_EQ(e.status, 0) << e.output;
  std::istringstream lines(e.output);
  std::string line, kept;
  while (std::getline(lines, line))
    if (line.starts_with("hash ") || line.starts_with("bot: mode=")) kept += line + "\n";
  return kept;
}

TEST(Determinism, TheSameSeedPrintsTheSameHashesAndOutcomeOnAnyNumberOfCores) {
  const bool pinning = std::system("taskset -c 0 true >/dev/null 2>&1") == 0;
  for (const char* start : {"--mode 1 --level 1", "--mode 2 --level 5", "--mode 3 --level 2"}) {
    const std::string first = botRun(start);
    ASSERT_NE(first.find("hash frame=300 "), std::string::npos) << first;
    ASSERT_NE(first.find("kills="), std::string::npos) << first;
    EXPECT_EQ(botRun(start), first) << start;
    if (pinning) {
      EXPECT_EQ(botRun(start, "taskset -c 0"), first) << start << " on one core";
    }
  }
}

}  // namespace
}  // namespace fo::app
