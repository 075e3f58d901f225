// What every Store must do, run against each implementation.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

struct MemoryMaker {
  std::unique_ptr<fo::Store> make() { return std::make_unique<fo::MemoryStore>(); }
};

// The folder and the sink live here because the store needs both for as long as it is open; the
// sink's callback also holds its address, so the maker must not move.
struct SqliteMaker {
  fo::test::TempDir dir;
  fo::test::LogSink log;
  std::unique_ptr<fo::Store> make() { return std::make_unique<fo::SqliteStore>(dir.path(), log.fn()); }
};

template <typename Maker>
class StoreContract : public ::testing::Test {
protected:
  Maker maker;
  // Declared after maker, so it is built from a ready maker and destroyed first, closing the
  // database before its folder and sink go away.
  std::unique_ptr<fo::Store> store = maker.make();
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreContract, Makers);

// These tests need this-> because the fixture is a template-dependent base, whose members are not
// found by plain name.
TYPED_TEST(StoreContract, AbsentKeyReadsZeroAndIsNotPresent) {
  EXPECT_FALSE(this->store->hasKey("Levels1"));
  EXPECT_EQ(this->store->getInt("Levels1"), 0);

  // Neighbouring keys must not make it present.
  this->store->setInt("Levels", 5);
  // One key is a prefix of Levels1 and the other extends it, so a prefix match in either direction
  // would show.
  this->store->setInt("Levels10", 5);
  EXPECT_FALSE(this->store->hasKey("Levels1"));
  EXPECT_EQ(this->store->getInt("Levels1"), 0);
}

// An absent key also reads 0, so only hasKey can tell the two apart.
TYPED_TEST(StoreContract, SettingZeroStillMakesKeyPresent) {
  this->store->setInt("seen", 0);
  EXPECT_TRUE(this->store->hasKey("seen"));
  EXPECT_EQ(this->store->getInt("seen"), 0);
}

TYPED_TEST(StoreContract, ValuesRoundTripAndOverwrite) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const int32_t values[] = {1, -1, 0, kMin, kMax, kMin + 1, kMax - 1};
  // All written before any is read, so one slot clobbering another shows.
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) this->store->setInt(fo::Store::key("v", i), values[i]);
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    EXPECT_EQ(this->store->getInt(fo::Store::key("v", i)), values[i]) << i;
  }

  this->store->setInt("v0", kMin);
  this->store->setInt("v0", kMax);
  this->store->setInt("v3", 42);
  EXPECT_EQ(this->store->getInt("v0"), kMax);
  EXPECT_EQ(this->store->getInt("v3"), 42);
  // v4 still holds values[4], which is kMax, so overwriting its neighbour v3 left it alone.
  EXPECT_EQ(this->store->getInt("v4"), kMax);
}

TYPED_TEST(StoreContract, KeysAreComparedAsExactBytes) {
  using namespace std::string_literals;
  const std::string keys[] = {"gun", "Gun", "gun ", " gun", "", "g\0un"s, "g'un", "ключ"};
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) this->store->setInt(keys[i], i + 100);
  for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
    EXPECT_TRUE(this->store->hasKey(keys[i])) << i;
    EXPECT_EQ(this->store->getInt(keys[i]), i + 100) << i;
  }
  // A key cut at its zero byte would have been stored as "g".
  EXPECT_FALSE(this->store->hasKey("g"));
}

}  // namespace
