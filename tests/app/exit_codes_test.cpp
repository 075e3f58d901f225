// The game executable's exit status for each kind of command line: 0 for a
// run or the usage asked for, 2 for a value it refuses, 1 for content that
// does not load. Runs the real binary, as a script or a player would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"
#include "support/temp_dir.h"

namespace fo::app {
namespace {
namespace fs = std::filesystem;

// The shipped content with level 1's scene replaced by a file that does not
// parse; everything else is linked, not copied.
std::string contentWithBrokenLevelScene(const fo::test::TempDir& dir) {
  const fs::path shipped = FO_CONTENT_DIR;
  const fs::path content = dir / "content";
  fs::create_directories(content / "scenes");
  for (const auto& entry : fs::directory_iterator(shipped))
    if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
    if (entry.path().filename() != "env_green_valley.json")
      fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
  std::ofstream(content / "scenes" / "env_green_valley.json") << "{\"objects\": [";
  return content.string();
}

TEST(ExitCodes, EachKindOfCommandLineHasItsStatus) {
  const fo::test::TempDir dir;
  const std::string save = " --save-dir " + (dir / "save").string();
  const std::string broken = " --content " + contentWithBrokenLevelScene(dir);
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--help", 0, "usage: fieldops"},
      {"--headless --frames 5 --scene 1" + save, 0, "frames=5"},
      {"--level 43" + save, 2, "--level must be 1 to 42"},
      {"--level 2147483647" + save, 2, "--level must be 1 to 42"},
      {"--level 2147483648" + save, 2, "out of range"},
      {"--level 0" + save, 2, "--level must be"},
      {"--mode 4 --level 1" + save, 2, "--mode must be"},
      {"--headless --scene -1" + save, 2, "--scene must be"},
      {"--headless --scene 99" + save, 2, "--scene 99"},
      {"--width 0" + save, 2, "--width and --height"},
      {"--height -5" + save, 2, "--width and --height"},
      {"--seed 99999999999999999999" + save, 2, "out of range"},
      {"--seed -1" + save, 2, "not a number"},
      {"--frames ten" + save, 2, "not a number"},
      {"--save-dir ''", 2, "--save-dir needs a folder"},
      {"--hash-every 0" + save, 2, "--hash-every must be"},
      {"--bogus", 2, "unknown option --bogus"},
      {"--headless --mode 1 --level 1" + broken + save, 1, "env_green_valley.json"},
      {"--headless --bot --mode 1 --level 1" + broken + save, 1, "env_green_valley.json"},
  };
  for (const Case& c : cases) {
    const Exit e = runGame(c.args, dir);
    EXPECT_EQ(e.status, c.status) << c.args << "\n" << e.output;
    EXPECT_NE(e.output.find(c.says), std::string::npos) << c.args << "\n" << e.output;
    EXPECT_LT(e.seconds, 30) << c.args << ": a refusal or a broken scene ends the run at once";
  }
}

}  // namespace
}  // namespace fo::app
