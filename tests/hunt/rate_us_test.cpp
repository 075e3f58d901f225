// The store page goes to the system's URL handler as one argument of a new
// process: a stand-in handler on PATH records what it was given, and a
// hostile address shows whether anything interpreted it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/open_url.h"
#include "hunt_fixture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

class RateUs : public HuntTest {
 protected:
  void SetUp() override {
    HuntTest::SetUp();
    // One folder per test: ctest runs the two at the same time.
    dir = fs::path(::testing::TempDir()) / ("rate-us-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Writes its argument count, then each argument as it came.
    std::ofstream handler(dir / "xdg-open");
    handler << "#!/bin/sh\n{ echo \"$#\"; printf '%s' \"$1\"; } > \"" << (dir / "args.tmp").string() << "\"\n"
            << "mv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    handler.close();
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    HuntTest::TearDown();
  }
  std::string waitForArgs() {
    for (int i = 0; i < 200 && !fs::exists(dir / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  std::string oldPath;
};

TEST_F(RateUs, HostileStorePageReachesTheHandlerAsOneArgument) {
  const std::string hostile = "https://example.com/a'b\"c $(touch " + (dir / "pwned").string() + ") `id` ; ls";
  fo::services::Settings s;
  s.set("storePageUrl", hostile);
  fo::services::setSettings(s);
  mainmenu& m = buildMenu();
  frames(1);
  m.rateUs();
  EXPECT_EQ(waitForArgs(), "1\n" + hostile);
  EXPECT_FALSE(fs::exists(dir / "pwned")) << "nothing ran the text as a command";
}

TEST_F(RateUs, AnAddressWithANewlineIsRefusedBeforeAnyProcessStarts) {
  fo::services::Settings s;
  s.set("storePageUrl", "https://example.com/\n$(touch " + (dir / "pwned").string() + ")");
  fo::services::setSettings(s);
  mainmenu& m = buildMenu();
  frames(1);
  m.rateUs();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(fs::exists(dir / "args"));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

}  // namespace
}  // namespace game::test
