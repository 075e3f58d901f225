// The store as other processes meet it: a writer killed at any moment, a
// save folder the game may not write, two copies opening one fresh folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <random>
#include <string>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

namespace fs = std::filesystem;
using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::readFile;
using fo::test::TempDir;

// Runs `body` in a child process, whose answer finish() returns: "" for
// success, else what went wrong. With a start pipe the child waits until the
// parent closes its end, so several children can start at once.
struct Child {
  pid_t pid = -1;
  int result = -1;  // read end of the child's answer
};

Child spawn(const std::function<std::string()>& body, const int* start = nullptr) {
  int answer[2];
  if (pipe(answer) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(answer[0]);
    if (start) {
      close(start[1]);
      char go;
      (void)!read(start[0], &go, 1);
    }
    const std::string said = body();
    (void)!write(answer[1], said.data(), said.size());
    _exit(0);
  }
  close(answer[1]);
  return {pid, answer[0]};
}

std::string finish(const Child& c) {
  std::string said;
  std::array<char, 512> buf;
  ssize_t n;
  while ((n = read(c.result, buf.data(), buf.size())) > 0) said.append(buf.data(), static_cast<size_t>(n));
  close(c.result);
  int status = 0;
  waitpid(c.pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) said += " (the child did not exit cleanly)";
  return said;
}

TEST(StoreProcesses, EveryAcknowledgedWriteSurvivesAWriterKilledAtRandom) {
  constexpr int kKills = 200, kKeys = 8;
  TempDir tmp;
  std::mt19937 random(20);
  std::array<int64_t, kKeys> acknowledged{};  // last value each key was acknowledged with
  int writes = 0;
  for (int round = 1; round <= kKills; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t writer = fork();
    if (writer == 0) {
      close(acks[0]);
      SqliteStore store(tmp.path(), [](std::string_view) {});
      for (int32_t i = round * 100000;; ++i) {
        store.setInt(SqliteStore::key("k", i % kKeys), i);
        (void)!write(acks[1], &i, sizeof i);  // sent only once setInt has returned
      }
    }
    close(acks[1]);
    // Anywhere from inside the open to dozens of commits in.
    usleep(std::uniform_int_distribution<useconds_t>(0, 30000)(random));
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
    int32_t value;
    while (read(acks[0], &value, sizeof value) == sizeof value) {
      acknowledged[static_cast<size_t>(value % kKeys)] = value;
      ++writes;
    }
    close(acks[0]);

    LogSink log;
    SqliteStore reopened(tmp.path(), log.fn());
    ASSERT_TRUE(reopened.persistent()) << log.all();
    EXPECT_TRUE(log.lines.empty()) << "round " << round << ": " << log.all();
    for (int k = 0; k < kKeys; ++k)
      ASSERT_GE(reopened.getInt(SqliteStore::key("k", k)), acknowledged[static_cast<size_t>(k)])
          << "round " << round << " key " << k;
  }
  RecordProperty("kills", kKills);
  RecordProperty("acknowledged_writes", writes);
  EXPECT_GT(writes, kKills) << "the writer got to write between kills";
}

// Root may write anywhere, so as root the child plays as nobody.
std::string asPlayerWhoCannotWrite(const fs::path& dir) {
  if (geteuid() != 0) {
    chmod(dir.c_str(), 0555);
    return "";
  }
  chmod(dir.c_str(), 0755);
  chmod(dir.parent_path().c_str(), 0755);
  if (setgid(65534) != 0 || setuid(65534) != 0) return "cannot drop to nobody";
  return "";
}

TEST(StoreProcesses, AReadOnlySaveFolderPlaysWithTheStoredProgressAndSaysWhyItCannotSave) {
  TempDir tmp;
  const fs::path dir = tmp / "save";
  {
    // Part of the progress only in the -wal, as a game killed mid-session leaves it.
    TempDir live;
    SqliteStore store(live.path());
    store.setInt("Levels1", 2);
    store.setInt("CurrentCash", 1500);
    fs::create_directories(dir);
    for (const char* name : {"progress.db", "progress.db-wal"}) fs::copy_file(live / name, dir / name);
  }
  const std::string main = readFile(dir / "progress.db"), log = readFile(dir / "progress.db-wal");

  const std::string said = finish(spawn([&] {
    if (std::string why = asPlayerWhoCannotWrite(dir); !why.empty()) return why;
    LogSink sink;
    SqliteStore store(dir, sink.fn());
    store.setInt("Levels1", 3);
    store.setInt("CurrentCash", 900);
    std::string wrong;
    if (store.persistent()) wrong += "opened for writing; ";
    if (store.getInt("Levels1") != 3 || store.getInt("CurrentCash") != 900) wrong += "values set do not read back; ";
    if (sink.lines.size() != 1) wrong += "expected one message: " + sink.all();
    else if (sink.lines[0].find("read-only") == std::string::npos ||
             sink.lines[0].find("Permission denied") == std::string::npos ||
             sink.lines[0].find("playing with the saved progress") == std::string::npos)
      wrong += "message does not say why: " + sink.lines[0];
    return wrong;
  }));
  EXPECT_EQ(said, "");

  // What the read-only start saw: the stored level 2 unlocked, before any change.
  const std::string seen = finish(spawn([&] {
    if (std::string why = asPlayerWhoCannotWrite(dir); !why.empty()) return why;
    SqliteStore store(dir, [](std::string_view) {});
    return store.getInt("Levels1") == 2 && store.getInt("CurrentCash") == 1500 ? std::string() : "stored progress hidden";
  }));
  EXPECT_EQ(said + seen, "");
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(readFile(dir / "progress.db"), main) << "nothing was rewritten";
  EXPECT_EQ(readFile(dir / "progress.db-wal"), log);
  EXPECT_EQ(fo::test::filesStartingWith(dir, "progress.db").size(), 2u) << "nothing was added";
}

TEST(StoreProcesses, TwoCopiesOpeningAFreshFolderAtOnceBothSave) {
  constexpr int kTries = 40;
  int shared = 0;
  for (int t = 0; t < kTries; ++t) {
    TempDir tmp;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::array<Child, 2> copies;
    for (int c = 0; c < 2; ++c)
      copies[static_cast<size_t>(c)] = spawn(
          [&, c] {
            LogSink sink;
            SqliteStore store(tmp.path(), sink.fn());
            store.setInt(SqliteStore::key("copy", c), c + 1);
            // Sharing is what should happen; saying the save is in use is
            // the only acceptable other outcome.
            if (!sink.lines.empty() && sink.all().find("in use by another copy") == std::string::npos)
              return sink.all();
            return store.persistent() ? std::string() : "in use: " + sink.all();
          },
          start);
    close(start[0]);
    close(start[1]);  // both copies go at once
    std::string outcomes;
    for (const Child& c : copies) outcomes += finish(c) + "|";
    ASSERT_TRUE(outcomes == "||" || outcomes.find("in use") != std::string::npos) << outcomes;
    if (outcomes != "||") continue;
    ++shared;
    SqliteStore reopened(tmp.path());
    EXPECT_EQ(reopened.getInt("copy0"), 1);
    EXPECT_EQ(reopened.getInt("copy1"), 2);
  }
  EXPECT_EQ(shared, kTries);
}

}  // namespace
