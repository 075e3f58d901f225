// Damage SQLite would read past silently: a file too short for its log, a
// flipped byte in the log, a table definition that no longer parses. Each
// set is kept aside byte for byte with a message naming it, and the store
// starts from the newest state the files prove.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

namespace fs = std::filesystem;
using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::readFile;
using fo::test::TempDir;
using fo::test::writeFile;

constexpr int kCommits = 20;

// A save whose progress is all in its -wal, as a game killed after its
// 20th acknowledged write leaves it: copied while the store is still open.
void writeSaveWithLog(const fs::path& dir) {
  TempDir live;
  SqliteStore store(live.path());
  for (int i = 0; i < kCommits; ++i) store.setInt(SqliteStore::key("v", i), 100 + i);
  fs::create_directories(dir);
  for (const char* name : {"progress.db", "progress.db-wal"}) fs::copy_file(live / name, dir / name);
}

fs::path file(const fs::path& dir, const char* suffix = "") { return dir / (std::string("progress.db") + suffix); }


// How many of the values 0..n-1 the store holds, all or none being right.
int valuesPresent(const SqliteStore& store) {
  int n = 0;
  while (n < kCommits && store.getInt(SqliteStore::key("v", n)) == 100 + n) ++n;
  for (int i = n; i < kCommits; ++i) EXPECT_FALSE(store.hasKey(SqliteStore::key("v", i))) << i;
  return n;
}

void expectKeptWithMessage(const fs::path& dir, const std::string& main, const std::string& log, const LogSink& sink) {
  const auto kept = fo::test::filesStartingWith(dir, "progress.db.corrupt-");
  ASSERT_GE(kept.size(), 2u) << sink.all();
  EXPECT_EQ(readFile(kept[0]), main);
  EXPECT_EQ(readFile(kept[0].string() + "-wal"), log);
  ASSERT_EQ(sink.lines.size(), 1u) << sink.all();
  EXPECT_NE(sink.lines[0].find(kept[0].string() + " and " + kept[0].string() + "-wal"), std::string::npos)
      << sink.lines[0];
}

TEST(DamagedSave, AFileTooShortForItsLogIsRestoredFromTheLog) {
  for (const std::string& tiny : {std::string(), std::string("\x53", 1)}) {
    TempDir tmp;
    writeSaveWithLog(tmp.path());
    writeFile(file(tmp.path()), tiny);
    const std::string log = readFile(file(tmp.path(), "-wal"));
    LogSink sink;
    {
      SqliteStore store(tmp.path(), sink.fn());
      EXPECT_TRUE(store.persistent());
      EXPECT_EQ(valuesPresent(store), kCommits) << sink.all();
    }
    expectKeptWithMessage(tmp.path(), tiny, log, sink);
    EXPECT_NE(sink.lines[0].find("restored the 20 value(s)"), std::string::npos) << sink.lines[0];
    LogSink again;
    SqliteStore reopened(tmp.path(), again.fn());
    EXPECT_EQ(valuesPresent(reopened), kCommits);
    EXPECT_TRUE(again.lines.empty()) << again.all();
  }
}

TEST(DamagedSave, AFlippedByteInTheLogKeepsEveryCommitBeforeIt) {
  TempDir pristine;
  writeSaveWithLog(pristine.path());
  const std::string main = readFile(file(pristine.path()));
  const std::string log = readFile(file(pristine.path(), "-wal"));
  const std::size_t pageSize = (std::size_t{static_cast<unsigned char>(log[10])} << 8) |
                               static_cast<unsigned char>(log[11]);
  const std::size_t frame = 24 + pageSize;
  const std::size_t frames = (log.size() - 32) / frame;
  ASSERT_GE(frames, static_cast<std::size_t>(kCommits));

  // A byte in each frame's header and in its page, in every frame.
  int runs = 0, worst = kCommits;
  for (std::size_t f = 0; f < frames; ++f) {
    for (std::size_t offset : {std::size_t{2}, 24 + pageSize / 2, 24 + pageSize - 1}) {
      TempDir tmp;
      std::string damaged = log;
      damaged[32 + f * frame + offset] ^= 0x10;
      writeFile(file(tmp.path()), main);
      writeFile(file(tmp.path(), "-wal"), damaged);
      LogSink sink;
      int present = 0;
      {
        SqliteStore store(tmp.path(), sink.fn());
        EXPECT_TRUE(store.persistent());
        present = valuesPresent(store);
      }
      ++runs;
      worst = std::min(worst, present);
      SCOPED_TRACE("frame " + std::to_string(f) + " byte " + std::to_string(offset));
      expectKeptWithMessage(tmp.path(), main, damaged, sink);
      // The frame's own commit and any after it may be lost; never one before.
      EXPECT_GE(present, static_cast<int>(f) - 2) << sink.all();
    }
  }
  EXPECT_EQ(runs, static_cast<int>(frames) * 3);
  RecordProperty("damaged_logs", runs);
}

TEST(DamagedSave, ATableDefinitionThatNoLongerParsesIsKeptAsideOnce) {
  TempDir tmp;
  { SqliteStore store(tmp.path()); store.setInt("Levels1", 7); }
  std::string main = readFile(file(tmp.path()));
  const auto at = main.find("typeof(value)");
  ASSERT_NE(at, std::string::npos);
  main.replace(at, 6, "typeog");  // "unknown function: typeog()" from every check
  writeFile(file(tmp.path()), main);

  LogSink sink;
  { SqliteStore store(tmp.path(), sink.fn()); EXPECT_TRUE(store.persistent()); store.setInt("Levels1", 1); }
  ASSERT_EQ(sink.lines.size(), 1u) << sink.all();
  EXPECT_NE(sink.lines[0].find("is damaged"), std::string::npos) << sink.lines[0];
  const auto kept = fo::test::filesStartingWith(tmp.path(), "progress.db.corrupt-");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(readFile(kept[0]), main) << kept[0];

  LogSink again;
  SqliteStore reopened(tmp.path(), again.fn());
  EXPECT_TRUE(again.lines.empty()) << "the next start is clean: " << again.all();
  EXPECT_EQ(reopened.getInt("Levels1"), 1);
}

}  // namespace
