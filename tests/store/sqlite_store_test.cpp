#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::TempDir;
using namespace std::string_literals;

TEST(SqliteStore, ReopenSeesEverySavedValue) {
  TempDir tmp;
  const auto dir = tmp / "not/yet/there";
  // Keys that would break SQL built by concatenation, and both limits.
  const std::vector<std::pair<std::string, int32_t>> saved = {
      {"Levels1", 3},
      {"it's", std::numeric_limits<int32_t>::min()},
      {"x'); DROP TABLE ints; --", std::numeric_limits<int32_t>::max()},
      {"nul\0inside"s, -7},
      {"", 0},
      {"overwritten", 2},
  };
  LogSink log;
  {
    SqliteStore store(dir, log.fn());
    ASSERT_TRUE(store.persistent()) << log.all();
    store.setInt("overwritten", 1);
    for (const auto& [key, value] : saved) store.setInt(key, value);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / SqliteStore::kFileName));

  SqliteStore reopened(dir, log.fn());
  for (const auto& [key, value] : saved) {
    EXPECT_TRUE(reopened.hasKey(key)) << key;
    EXPECT_EQ(reopened.getInt(key), value) << key;
  }
  EXPECT_FALSE(reopened.hasKey("Levels2"));
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

TEST(SqliteStore, ValueIsOnDiskWhenSetIntReturns) {
  // A second connection sees only what was committed, so this fails for any
  // store that defers writes to close or to a later flush.
  TempDir tmp;
  SqliteStore writer(tmp.path());
  writer.setInt("checkpoint", 4);
  writer.setInt("checkpoint", 5);
  SqliteStore reader(tmp.path());
  EXPECT_EQ(reader.getInt("checkpoint"), 5);
}

TEST(SqliteStore, UnusableFolderFallsBackToMemoryAndSaysSo) {
  TempDir tmp;
  fo::test::writeFile(tmp / "file", "x");
  struct Case {
    const char* name;
    std::filesystem::path dir;
    std::filesystem::path named;
  };
  // The second case is not damage, so the folder's contents must be left
  // exactly as they were.
  std::filesystem::create_directories(tmp / "dbdir" / SqliteStore::kFileName);
  const Case cases[] = {
      {"folder under a file", tmp / "file" / "sub", tmp / "file" / "sub"},
      {"progress.db is a folder", tmp / "dbdir", tmp / "dbdir" / SqliteStore::kFileName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogSink log;
    SqliteStore store(c.dir, log.fn());
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.named.string()), std::string::npos) << log.lines[0];

    store.setInt("a", 9);
    EXPECT_EQ(store.getInt("a"), 9);
    EXPECT_TRUE(store.hasKey("a"));
    EXPECT_EQ(log.lines.size(), 1u) << "memory-only writes are not failures";
  }
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "dbdir" / SqliteStore::kFileName));
  EXPECT_EQ(fo::test::filesStartingWith(tmp / "dbdir", "progress.db.corrupt").size(), 0u);
}

}  // namespace
