/*
 * Checks how settings are read from JSON files, how they choose the graphics quality and the
 * network answer, and which addresses are handed to the URL opener. The Settings tests work on
 * objects of their own, loaded from temporary files or filled in by hand. The reachability and
 * address tests change state shared by the whole process, so each puts it back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/open_url.h"
#include "platform/app/reachability.h"
#include "platform/app/settings.h"

namespace fo::services {
namespace {

TEST(Settings, NestedObjectsReadAsDottedNames) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "settings-test.json";
  std::ofstream(file) << R"({"network": "offline", "ads": {"local": {"failFraction": 0.25, "on": true}}})";
  std::vector<std::string> errors;
  Settings s = Settings::load(file.string(), errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(s.text("network", ""), "offline");
  EXPECT_DOUBLE_EQ(s.number("ads.local.failFraction", 0), 0.25);
  EXPECT_TRUE(s.flag("ads.local.on", false));
  EXPECT_DOUBLE_EQ(s.number("network", 9), 9) << "not a number: the fallback";
  s.set("network", "online");
  EXPECT_EQ(s.text("network", ""), "online");

  // The same file now holds an array that is cut short. The list of errors was empty until here,
  // so its one entry comes from this load and must name the file.
  std::ofstream(file) << "[1, 2";
  Settings broken = Settings::load(file.string(), errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string()), std::string::npos);
  std::filesystem::remove(file);
  // The list still holds the broken file's error, which would otherwise be counted against the
  // missing file.
  errors.clear();
  Settings::load(file.string(), errors);
  EXPECT_TRUE(errors.empty()) << "no file is no error";
}

TEST(Settings, GraphicsQualityIsHighUnlessTheSettingLowersIt) {
  struct Case {
    const char* value;  // nullptr: not set
    GraphicsQuality quality;
    float scale;
  };
  // An unset value and an unknown one such as "ultra" both give high at full scale, so a mistyped
  // setting never lowers the picture.
  const Case cases[] = {{nullptr, GraphicsQuality::High, 1},
                        {"high", GraphicsQuality::High, 1},
                        {"medium", GraphicsQuality::Medium, 0.75f},
                        {"low", GraphicsQuality::Low, 0.5f},
                        {"ultra", GraphicsQuality::High, 1}};
  for (const Case& c : cases) {
    Settings s;
    if (c.value) s.set("graphics.quality", c.value);
    EXPECT_EQ(graphicsQuality(s), c.quality) << (c.value ? c.value : "unset");
    EXPECT_FLOAT_EQ(renderQuality(graphicsQuality(s)).scale, c.scale);
  }
  // Each step down gives up shadows' softness or reach, distance and effects.
  const RenderQuality low = renderQuality(GraphicsQuality::Low), medium = renderQuality(GraphicsQuality::Medium),
                      high = renderQuality(GraphicsQuality::High);
  EXPECT_EQ(low.shadowMapSize, 0) << "low draws no shadow pass";
  EXPECT_GT(medium.shadowMapSize, 0);
  EXPECT_GE(high.shadowTaps, medium.shadowTaps);
  EXPECT_LT(low.drawDistance, medium.drawDistance);
  EXPECT_LE(medium.drawDistance, high.drawDistance);
  EXPECT_TRUE(low.vertexLighting && !low.effects);
  EXPECT_TRUE(high.effects && !high.vertexLighting);
}

TEST(Settings, GroupsNestedTooDeepAreRefusedWithFileAndPath) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "settings-deep.json";
  std::string text = "{\"ads\": {\"sdkKey\": \"k\"}, \"g\": ";
  for (int i = 0; i < 40; ++i) text += "{\"g\": ";
  // The root object and the 40 groups from the loop leave 41 braces open. Closing all of them
  // keeps the JSON well formed, so the single error is about depth and not syntax.
  text += "1" + std::string(41, '}');
  std::ofstream(file) << text;
  std::vector<std::string> errors;
  Settings s = Settings::load(file.string(), errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string() + ": /g/g/g"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("nested deeper"), std::string::npos) << errors[0];
  EXPECT_EQ(s.text("ads.sdkKey", ""), "k") << "what sits above the limit still reads";
  std::filesystem::remove(file);
}

TEST(Reachability, TheSettingForcesTheAnswer) {
  settings().set(kNetworkSetting, "offline");
  EXPECT_FALSE(internetReachable());
  settings().set(kNetworkSetting, "online");
  EXPECT_TRUE(internetReachable());
  // Clears the shared settings, or the forced "online" would stay for whatever runs later in this
  // process.
  setSettings({});
}

TEST(OpenUrl, OnlyWebAddressesAreHandedOnAsOneArgument) {
  std::vector<std::string> opened;
  setUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(openUrl("https://example.org/app?id=a b;rm -rf"));
  EXPECT_FALSE(openUrl("file:///etc/passwd"));
  EXPECT_FALSE(openUrl("javascript:alert(1)"));
  EXPECT_FALSE(openUrl("https://example.org/\nsecond"));
  // The opener holds a reference to the local list, so it must be dropped before the test returns.
  setUrlOpener({});
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/app?id=a b;rm -rf"});
}

}  // namespace
}  // namespace fo::services
