/*
 * Feeds DataDoc::parse broken and deeply nested JSON and checks what its errors say. A syntax
 * error must give a place and a reason without quoting the input, and nesting is accepted up to
 * kMaxDepth but refused far beyond it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/data.h"

namespace fo {
namespace {

// A key-shaped token every broken file below contains; no message may quote it.
constexpr std::string_view kSecret = "Zq9_SECRET_k3y-ab";

TEST(DataDoc, SyntaxErrorsGiveLineColumnAndReasonButNeverTheText) {
  const std::string s(kSecret);
  struct Case {
    std::string text;
    std::string place;
  };
  const Case cases[] = {
      {"{\n  \"ads\": {\"sdkKey\": " + s + "}\n}", "line 2, column 21"},  // unquoted value
      {"{\"sdkKey\": \"" + s, "line 1, column"},                         // string never closed
      {"{\"sdkKey\": \"" + s + "\"\n  \"" + s + "\": 1}", "line 2, column"},  // missing comma
      {"{\"" + s + "\" 5}", "line 1, column"},                            // missing colon
      {"{\"n\": 1e99999, \"k\": \"" + s + "\"}", "line 1, column"},        // number too large
      {"{\"k\": \"" + s + "\u0001\"}", "line 1, column"},                  // raw control character
  };
  for (const Case& c : cases) {
    auto doc = DataDoc::parse(c.text, "settings.json");
    ASSERT_FALSE(doc->ok()) << c.text;
    // Searching for just the first six characters also catches a message that quotes a shortened
    // piece of the token.
    EXPECT_EQ(doc->error().find(kSecret.substr(0, 6)), std::string::npos) << doc->error();
    EXPECT_NE(doc->error().find(c.place), std::string::npos) << doc->error();
    EXPECT_GT(doc->error().size(), c.place.size() + 4) << "a reason follows the place: " << doc->error();
  }
}

TEST(DataDoc, NestingPastTheLimitIsRefusedWithItsPath) {
  const size_t deep = 50000;
  std::string objects, arrays;
  for (size_t i = 0; i < deep; ++i) objects += "{\"a\":";
  objects += "1";
  for (size_t i = 0; i < deep; ++i) objects += "}";
  arrays = std::string(deep, '[') + std::string(deep, ']');

  auto doc = DataDoc::parse(objects, "deep.json");
  ASSERT_FALSE(doc->ok());
  // The printed message is cut to 200 characters, as it may carry a very long path.
  EXPECT_NE(doc->error().find("nested deeper than"), std::string::npos) << doc->error().substr(0, 200);
  EXPECT_NE(doc->error().find("/a/a/a"), std::string::npos);
  EXPECT_FALSE(DataDoc::parse(arrays, "deep.json")->ok());

  // Exactly kMaxDepth arrays, properly closed, so depth is the only thing that could make this
  // fail.
  std::string atLimit;
  for (size_t i = 0; i < DataDoc::kMaxDepth; ++i) atLimit += "[";
  atLimit += std::string(DataDoc::kMaxDepth, ']');
  EXPECT_TRUE(DataDoc::parse(atLimit, "ok.json")->ok()) << "the limit itself is allowed";
}

}  // namespace
}  // namespace fo
