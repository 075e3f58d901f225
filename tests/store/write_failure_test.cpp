#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::TempDir;

// Makes every write that would grow a file fail with EFBIG, as a full disk
// would, for this process only; root is bound by it too, unlike file modes.
class FileSizeLimit {
public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved_;
    tight.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SqliteStoreWriteFailure, KeepsValuesReadableAndSavesThemOnceWritingWorksAgain) {
  TempDir tmp;
  LogSink log;
  {
    SqliteStore store(tmp.path(), log.fn());
    store.setInt("before", 1);
    ASSERT_EQ(log.lines.size(), 0u) << log.all();
    {
      FileSizeLimit full;
      store.setInt("before", 2);
      store.setInt("during", 3);
      store.setInt("during", 4);
    }
    EXPECT_EQ(store.getInt("before"), 2);
    EXPECT_EQ(store.getInt("during"), 4);
    EXPECT_TRUE(store.hasKey("during"));
    // One message for the outage, not one per write.
    ASSERT_EQ(log.lines.size(), 1u) << log.all();
    EXPECT_NE(log.lines[0].find((tmp / SqliteStore::kFileName).string()), std::string::npos) << log.lines[0];

    store.setInt("after", 5);
    EXPECT_EQ(log.lines.size(), 2u) << log.all();
  }

  SqliteStore reopened(tmp.path(), log.fn());
  EXPECT_EQ(reopened.getInt("before"), 2);
  EXPECT_EQ(reopened.getInt("during"), 4);
  EXPECT_EQ(reopened.getInt("after"), 5);
  EXPECT_EQ(log.lines.size(), 2u) << log.all();
}

TEST(SqliteStoreWriteFailure, ValuesStillUnsavedAtCloseAreReported) {
  TempDir tmp;
  LogSink log;
  {
    SqliteStore store(tmp.path(), log.fn());
    FileSizeLimit full;
    store.setInt("lost", 1);
    EXPECT_EQ(store.getInt("lost"), 1);
  }
  ASSERT_EQ(log.lines.size(), 2u) << log.all();
  EXPECT_NE(log.lines[1].find("1 value"), std::string::npos) << log.lines[1];
}

}  // namespace
