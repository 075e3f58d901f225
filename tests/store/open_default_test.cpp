/*
 * Checks which folder openDefault picks for the save from a given folder, XDG_DATA_HOME and HOME.
 * Each case sets or clears both variables for its own scope, opens a store against a fresh
 * temporary folder, and looks for the database file where it should be, or for one logged message
 * when there is no folder to use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/sqlite_store.h"
#include "store_fixtures.h"

namespace {

using fo::SqliteStore;
using fo::test::LogSink;
using fo::test::TempDir;

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied into a string because the pointer from getenv may not survive the setenv or unsetenv
    // below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

private:
  // Not copied, so the name must outlive the object; string literals do.
  const char* name_;
  // Empty if the variable was unset, which the destructor restores by clearing it rather than
  // setting it to an empty string.
  std::optional<std::string> old_;
};

TEST(SqliteStoreOpenDefault, PicksFolderInOrderGivenThenXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> given, xdg, home;
    std::optional<std::string> expectedDir;  // under the temp folder; none means memory only
  };
  const Case cases[] = {
      {"given folder wins", "given", "xdg", "home", "given"},
      {"empty given folder is ignored", "", "xdg", "home", "xdg/fieldops"},
      {"xdg data home", std::nullopt, "xdg", "home", "xdg/fieldops"},
      {"relative xdg is ignored", std::nullopt, "@relative", "home", "home/.local/share/fieldops"},
      {"empty xdg is ignored", std::nullopt, "@", "home", "home/.local/share/fieldops"},
      {"home", std::nullopt, std::nullopt, "home", "home/.local/share/fieldops"},
      {"nowhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    // "@x" stands for the literal value x; anything else is a folder in tmp.
    auto resolve = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v) return std::nullopt;
      if (v->empty()) return *v;
      // "@relative" becomes "relative", and "@" becomes an empty but set variable, unlike nullopt,
      // which clears it.
      if ((*v)[0] == '@') return v->substr(1);
      return (tmp / *v).string();
    };
    EnvVar xdg("XDG_DATA_HOME", resolve(c.xdg));
    EnvVar home("HOME", resolve(c.home));
    LogSink log;

    auto store = SqliteStore::openDefault(resolve(c.given), log.fn());
    ASSERT_NE(store, nullptr);
    store->setInt("k", 1);
    EXPECT_EQ(store->getInt("k"), 1);

    if (c.expectedDir) {
      EXPECT_TRUE(std::filesystem::is_regular_file(tmp / *c.expectedDir / SqliteStore::kFileName));
      EXPECT_EQ(log.lines.size(), 0u) << log.all();
    } else {
      EXPECT_EQ(log.lines.size(), 1u) << log.all();
    }
    // Only the chosen folder is created.
    std::size_t folders = 0;
    // Counts top-level entries only, so home/.local/share/fieldops counts once, as home.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tmp.path())) ++folders;
    EXPECT_EQ(folders, c.expectedDir ? 1u : 0u);
  }
}

}  // namespace
