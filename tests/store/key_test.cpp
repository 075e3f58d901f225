/*
 * Pins down how a store key is built from a prefix and an index: the two are joined in plain
 * decimal, and input that could make two pairs share one key throws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/store/store.h"

namespace {

TEST(StoreKey, AppendsIndexInPlainDecimal) {
  struct Case {
    const char* prefix;
    int index;
    const char* expected;
  };
  // INT_MAX checks that all ten digits come through, and an empty prefix is accepted.
  const Case cases[] = {
      {"Levels", 1, "Levels1"},
      {"gunUnlocked", 12, "gunUnlocked12"},
      {"Levels", 0, "Levels0"},
      {"Levels", 10, "Levels10"},
      {"x", INT_MAX, "x2147483647"},
      {"", 7, "7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fo::Store::key(c.prefix, c.index), c.expected) << c.prefix << " + " << c.index;
  }
}

TEST(StoreKey, RejectsWhatWouldCollide) {
  // "Level1"+2 and "Level"+12 would both be "Level12".
  EXPECT_THROW(fo::Store::key("Level1", 2), std::invalid_argument);
  EXPECT_THROW(fo::Store::key("Levels", -1), std::invalid_argument);
}

}  // namespace
