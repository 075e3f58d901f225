#include <gtest/gtest.h>

#include "app/modules.h"
#include "app/runner.h"
#include "platform/engine/scene.h"

namespace fo::app {
namespace {

TEST(ShippedContent, EveryScenesAndTemplateValidatesAndEveryLevelsSceneHoldsItsRoster) {
  registerAllComponents();
  const auto errors = checkContent(FO_CONTENT_DIR);
  for (const LoadError& e : errors) ADD_FAILURE() << e.text();
}

std::optional<Options> parse(std::vector<std::string> args) {
  std::string error;
  return parseOptions(args, error);
}

TEST(Runner, HeadlessRunOfAShippedSceneExitsZero) {
  auto o = parse({"--headless", "--frames", "600", "--seed", "3", "--save-dir",
                  ::testing::TempDir() + "/runner-save"});
  ASSERT_TRUE(o);
  EXPECT_EQ(run(*o), 0);
}

TEST(Runner, ASceneWithErrorsExitsNonZero) {
  auto o = parse({"--headless", "--frames", "5", "--save-dir", ::testing::TempDir() + "/runner-save",
                  "--scene-file", std::string(FO_SOURCE_DIR) + "/tests/fixtures/engine/bad/errors.json"});
  ASSERT_TRUE(o);
  EXPECT_EQ(run(*o), 1);
}

TEST(Runner, BadOptionsAreRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(parseOptions({"--frames", "ten"}, error));
  EXPECT_NE(error.find("not a number"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--scene"}, error));
  EXPECT_NE(error.find("needs a value"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--bogus"}, error));
  EXPECT_FALSE(parseOptions({"--mode", "4", "--level", "1"}, error));
  EXPECT_NE(error.find("--mode must be"), std::string::npos);
  EXPECT_FALSE(parseOptions({"--level", "0"}, error));
  EXPECT_NE(error.find("--level must be"), std::string::npos);
}

}  // namespace
}  // namespace fo::app
