/*
 * Checks which strings pass as SDK keys and ad unit ids, and what readAdConfig does with a
 * settings file whose key does not pass. The first test calls the two checks directly; the second
 * goes through a real file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdk/ad_config.h"

namespace fo::sdk {
namespace {

TEST(AdConfig, FormsOfKeyAndAdUnits) {
  const std::string key(86, 'a');
  EXPECT_TRUE(isSdkKeyForm(key));
  // 40 + 40 + 6 characters make 86, covering both letter cases, digits, '-' and '_'.
  EXPECT_TRUE(isSdkKeyForm(std::string(40, 'Z') + std::string(40, '-') + "_09xyz"));
  EXPECT_FALSE(isSdkKeyForm(std::string(85, 'a')));
  // The length is right here, 85 + 1, so only the '!' can cause the refusal.
  EXPECT_FALSE(isSdkKeyForm(std::string(85, 'a') + "!"));
  EXPECT_TRUE(isAdUnitForm("0123456789abcdef"));
  EXPECT_FALSE(isAdUnitForm("0123456789ABCDEF")) << "lowercase only";
  EXPECT_FALSE(isAdUnitForm("0123456789abcde"));
  EXPECT_FALSE(isAdUnitForm("0123456789abcdeg"));
}

TEST(AdConfig, AWrongKeyInTheSettingsFileIsNamedButNeverShown) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "ad-config-test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "settings.json").string();
  // 28 characters, all of accepted kinds, so it fails on length alone.
  const std::string secret = "SECRET-not-a-key-of-86-chars";
  // The unnamed stream closes at the end of this statement, so the text is on disk before load
  // reads it.
  std::ofstream(file) << R"({"ads": {"sdkKey": ")" << secret
                      << R"(", "interstitial": "00000000000000aa", "banner": "00000000000000bb",
                           "rewarded": "00000000000000cc", "mrec": "00000000000000dd"}})";
  std::vector<std::string> errors;
  const services::Settings s = services::Settings::load(file, errors);
  // Both calls share this list; it must be empty here for the one error below to be
  // readAdConfig's.
  ASSERT_TRUE(errors.empty());
  const AdConfig c = readAdConfig(s, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("ads.sdkKey"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("86"), std::string::npos) << "says the expected form";
  EXPECT_EQ(errors[0].find(secret), std::string::npos) << "the key itself is never printed";
  EXPECT_TRUE(c.sdkKey.empty());
  // A bad key clears only itself: the banner id is still read.
  EXPECT_EQ(c.bannerId, "00000000000000bb");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fo::sdk
