/*
 * Damages a save folder in several ways, opens a store on it, and checks that the damaged file is
 * kept under a new name while an empty store takes its place. One test runs each entry of the
 * damage table in its own temporary folder; the other puts two damaged files into one folder in
 * turn, the first with sidecars. The damage has to be done before the store is constructed,
 * because the move happens in the constructor.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <ctime>
#include <functional>
#include <string>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::readFile;
using fo::test::TempDir;
using fo::test::writeFile;

// The store closes on return, so callers can edit the file with no connection of this process open
// on it.
void writeValidSave(const std::filesystem::path& dir, int keys) {
  SqliteStore store(dir);
  for (int i = 0; i < keys; ++i) store.setInt(SqliteStore::key("old", i), i + 1);
}

// Replaces as many bytes as it is given, so the file keeps its length as long as the patch ends
// within it; an offset past the end throws std::out_of_range.
void patchBytes(const std::filesystem::path& file, std::size_t offset, std::string_view bytes) {
  auto content = readFile(file);
  content.replace(offset, bytes.size(), bytes);
  writeFile(file, content);
}

// Whole 34-byte lines are added until 5000 is reached: 148 lines, 5032 bytes. Each call gives the
// same bytes, so tests can compare against them later.
std::string garbage() {
  std::string out;
  while (out.size() < 5000) out += "these bytes were never a database\n";
  return out;
}

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path& dir)> apply;
};

const Damage kDamage[] = {
    {"garbage bytes", [](const auto& dir) { writeFile(dir / SqliteStore::kFileName, garbage()); }},
    {"pages overwritten behind a good header",
     [](const auto& dir) {
       // Enough rows to span several pages, then every page but the first
       // is trashed: only quick_check or the load can notice.
       writeValidSave(dir, 400);
       auto file = dir / SqliteStore::kFileName;
       auto content = readFile(file);
       // The SQLite header stores the page size big-endian at offset 16: bytes 0x10 0x00 give
       // 4096. The unsigned casts keep a byte of 0x80 or more from turning negative.
       const auto pageSize = static_cast<std::size_t>(static_cast<unsigned char>(content[16]) << 8 |
                                                      static_cast<unsigned char>(content[17]));
       ASSERT_GT(content.size(), 2 * pageSize);
       patchBytes(file, pageSize, std::string(content.size() - pageSize, '\xA5'));
     }},
    {"database of another program",
     [](const auto& dir) {
       writeValidSave(dir, 3);
       patchBytes(dir / SqliteStore::kFileName, 68, "ABCD");  // application_id
     }},
    {"save from a newer format",
     [](const auto& dir) {
       writeValidSave(dir, 3);
       // The explicit length keeps the zero bytes; without it the string would end at the first
       // one and patch nothing.
       patchBytes(dir / SqliteStore::kFileName, 60, std::string("\0\0\0\2", 4));  // user_version
     }},
};

// The moved copies of progress.db itself, without their sidecars.
std::vector<std::filesystem::path> movedMains(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& p : fo::test::filesStartingWith(dir, "progress.db.corrupt-")) {
    const auto name = p.string();
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(p);
  }
  return out;
}

// The time in "progress.db.corrupt-<unix time>", or -1 if the name is not of that form.
long long corruptStamp(const std::filesystem::path& moved) {
  const std::string prefix = std::string(SqliteStore::kFileName) + ".corrupt-";
  const auto name = moved.filename().string();
  if (!name.starts_with(prefix)) return -1;
  long long stamp = -1;
  auto [end, ec] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), stamp);
  // from_chars stops at the first character outside the number, so "progress.db.corrupt-17-wal"
  // leaves end short of the name and gives -1.
  return ec == std::errc() && end == name.data() + name.size() ? stamp : -1;
}

TEST(SqliteStoreCorruptFile, IsMovedAsideWithItsBytesAndStoreStartsFresh) {
  for (const auto& damage : kDamage) {
    SCOPED_TRACE(damage.name);
    TempDir tmp;
    damage.apply(tmp.path());
    // A failed ASSERT inside apply returns only from that lambda, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    const auto file = tmp / SqliteStore::kFileName;
    const auto damagedBytes = readFile(file);

    // Read on both sides of the constructor, in whole seconds, so the stamp must lie between the
    // two; the -1 of a malformed name fails the lower bound.
    const long long before = std::time(nullptr);
    LogSink log;
    {
      SqliteStore store(tmp.path(), log.fn());
      const long long after = std::time(nullptr);

      auto moved = movedMains(tmp.path());
      ASSERT_EQ(moved.size(), 1u);
      EXPECT_GE(corruptStamp(moved[0]), before) << moved[0];
      EXPECT_LE(corruptStamp(moved[0]), after) << moved[0];
      EXPECT_EQ(readFile(moved[0]), damagedBytes);

      ASSERT_EQ(log.lines.size(), 1u) << log.all();
      EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find(moved[0].string()), std::string::npos) << log.lines[0];

      ASSERT_TRUE(store.persistent());
      EXPECT_FALSE(store.hasKey("old0"));
      store.setInt("fresh", 11);
    }

    // The first store is closed by now. Both stores share the sink, so a count still at one shows
    // that this open had nothing to report.
    SqliteStore reopened(tmp.path(), log.fn());
    EXPECT_EQ(reopened.getInt("fresh"), 11);
    EXPECT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_EQ(movedMains(tmp.path()).size(), 1u);
  }
}

TEST(SqliteStoreCorruptFile, SidecarsGoAlongAndEarlierCopiesAreKept) {
  TempDir tmp;
  const auto file = tmp / SqliteStore::kFileName;
  auto fileWith = [&](const char* suffix) { return std::filesystem::path(file.string() + suffix); };

  writeFile(file, garbage());
  writeFile(fileWith("-wal"), "old wal");
  writeFile(fileWith("-shm"), "old shm");
  LogSink log;
  { SqliteStore store(tmp.path(), log.fn()); }

  writeFile(file, "second damaged file");
  { SqliteStore store(tmp.path(), log.fn()); }
  EXPECT_EQ(log.lines.size(), 2u) << log.all();

  // Two damaged files moved aside, possibly within the same second: each one
  // keeps its own name and bytes.
  auto moved = fo::test::filesStartingWith(tmp.path(), "progress.db.corrupt-");
  std::vector<std::string> mains, wals;
  int shms = 0;
  for (const auto& p : moved) {
    const auto name = p.string();
    if (name.ends_with("-shm")) {
      ++shms;  // SQLite rebuilds this index as it reads, so only its move is checked
    } else {
      (name.ends_with("-wal") ? wals : mains).push_back(readFile(p));
    }
  }
  std::vector<std::string> expected = {garbage(), "second damaged file"};
  std::sort(mains.begin(), mains.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(mains, expected);
  EXPECT_EQ(wals, std::vector<std::string>{"old wal"});
  EXPECT_EQ(shms, 1);

  // The sidecars sit beside the file they belong to.
  for (const auto& p : moved) {
    // The copy is recognised by its content, since its generated name is not known beforehand.
    if (readFile(p) == garbage()) {
      EXPECT_EQ(readFile(p.string() + "-wal"), "old wal");
    }
  }
}

}  // namespace
