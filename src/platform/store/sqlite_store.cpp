#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/move_aside.h"
#include "platform/store/stderr_log.h"

namespace fo {
namespace {

// Stamped into the file header so a database some other program left under
// our name is recognised as not ours rather than read as empty progress.
constexpr int64_t kApplicationId = 0x464F5047;
constexpr int64_t kFormatVersion = 1;

// Compared word for word with what the file holds: SQLite keeps the text of
// the CREATE statement, so any change here needs a new kFormatVersion.
constexpr std::string_view kTableSql =
    "CREATE TABLE ints(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
    "CHECK(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)) WITHOUT ROWID";

// Long enough to ride out another copy of the game committing, short enough
// that a stuck lock costs one hitch rather than a frozen game.
constexpr int kBusyTimeoutMs = 250;

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Runs one statement without parameters, handing each row to onRow.
// Returns the first result code that is not a row or done.
template <typename OnRow>
int eachRow(sqlite3* db, std::string_view sql, OnRow&& onRow) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!onRow(stmt)) {
      rc = SQLITE_DONE;
      break;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int singleInt(sqlite3* db, std::string_view sql, int64_t& out) {
  out = 0;
  return eachRow(db, sql, [&](sqlite3_stmt* stmt) {
    out = sqlite3_column_int64(stmt, 0);
    return false;
  });
}

// SQLite's text for an I/O error is only "disk I/O error"; the OS error
// tells the player whether the disk is full or read-only.
std::string describeError(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  const int primary = sqlite3_extended_errcode(db) & 0xff;
  const bool fromOs = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
                      primary == SQLITE_READONLY || primary == SQLITE_PERM;
  if (const int err = sqlite3_system_errno(db); fromOs && err != 0) {
    text += " - " + std::generic_category().message(err);
  }
  return text;
}

}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& dir, LogFn log) : log_(store_detail::orStderr(std::move(log))) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    log_("Cannot create save folder " + dir.string() + " (" + ec.message() +
         "); progress will not be saved this session.");
    return;
  }
  path_ = dir / kFileName;

  auto error = open();
  if (!error) return;
  close();
  cache_.clear();  // a load cut short must not pass for the player's progress
  if (!error->corrupt) {
    log_("Cannot open saved progress " + path_.string() + " (" + error->reason +
         "); the file is left as it is and progress will not be saved this session.");
    return;
  }

  // Never delete a damaged save: moved aside it can still be recovered by
  // hand, and the player gets a working game instead of a crash on start.
  std::string moveError;
  auto moved = store_detail::moveAside(path_, std::time(nullptr), moveError);
  if (!moved) {
    log_("Saved progress " + path_.string() + " is damaged (" + error->reason + ") and cannot be moved aside (" +
         moveError + "); progress will not be saved this session.");
    return;
  }
  log_("Saved progress " + path_.string() + " is damaged (" + error->reason + "); moved it to " +
       moved->string() + " and starting with fresh progress.");

  if (auto again = open()) {
    close();
    cache_.clear();
    log_("Cannot create fresh saved progress " + path_.string() + " (" + again->reason +
         "); progress will not be saved this session.");
  }
}

SqliteStore::~SqliteStore() {
  if (!unsaved_.empty()) {
    log_(std::to_string(unsaved_.size()) + " value(s) set this session could not be saved to " + path_.string() +
         " and are lost.");
  }
  close();
}

std::optional<SqliteStore::OpenError> SqliteStore::failure(int rc, std::string_view during) const {
  std::string reason(during);
  reason += ": ";
  reason += db_ ? describeError(db_) : std::string(sqlite3_errstr(rc));
  return OpenError{isCorruption(rc), std::move(reason)};
}

std::optional<SqliteStore::OpenError> SqliteStore::open() {
  cache_.clear();
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return failure(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  // Until the file has passed the checks below, closing must not checkpoint:
  // that would copy a leftover -wal into a damaged file and delete it,
  // destroying exactly what moving the set aside is meant to keep.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // quick_check walks every page once; the file holds a few hundred rows,
  // and finding damage here beats finding it mid-game.
  std::string firstProblem;
  int problems = 0;
  rc = eachRow(db_, "PRAGMA quick_check", [&](sqlite3_stmt* stmt) {
    auto line = columnText(stmt, 0);
    if (line != "ok" && problems++ == 0) firstProblem = std::move(line);
    return true;
  });
  if (rc != SQLITE_OK) return failure(rc, "quick_check");
  if (problems > 0) return OpenError{true, "quick_check: " + firstProblem};

  int64_t applicationId = 0, version = 0, objects = 0;
  std::string tableSql;
  if ((rc = singleInt(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = singleInt(db_, "PRAGMA user_version", version)) != SQLITE_OK ||
      (rc = singleInt(db_, "SELECT count(*) FROM sqlite_schema", objects)) != SQLITE_OK ||
      (rc = eachRow(db_, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'ints'",
                    [&](sqlite3_stmt* stmt) {
                      tableSql = columnText(stmt, 0);
                      return false;
                    })) != SQLITE_OK) {
    return failure(rc, "reading schema");
  }
  const bool fresh = objects == 0 && applicationId == 0 && version == 0;
  if (!fresh) {
    if (applicationId != kApplicationId) {
      return OpenError{true, "not a Field Ops save (application_id " + std::to_string(applicationId) + ")"};
    }
    if (version != kFormatVersion) {
      return OpenError{true, "save format " + std::to_string(version) + ", this build reads format " +
                                 std::to_string(kFormatVersion)};
    }
    if (objects != 1 || tableSql != kTableSql) return OpenError{true, "unexpected schema"};
  }

  std::string mode;
  rc = eachRow(db_, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* stmt) {
    mode = columnText(stmt, 0);
    return false;
  });
  if (rc != SQLITE_OK) return failure(rc, "journal_mode");
  if (mode != "wal") {
    // Some file systems cannot share memory between processes; the rollback
    // journal with synchronous=FULL is slower but just as durable.
    log_("Saved progress " + path_.string() + " cannot use write-ahead logging; using journal mode " + mode + ".");
  }
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failure(rc, "synchronous");
  }

  if (fresh) {
    const std::string create = "BEGIN IMMEDIATE; " + std::string(kTableSql) +
                               "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kFormatVersion) + "; COMMIT";
    if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
      auto error = failure(rc, "creating schema");
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return error;
    }
  }

  std::optional<std::string> badRow;
  rc = eachRow(db_, "SELECT name, value FROM ints", [&](sqlite3_stmt* stmt) {
    const int64_t value = sqlite3_column_int64(stmt, 1);
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT || sqlite3_column_type(stmt, 1) != SQLITE_INTEGER ||
        value < INT32_MIN || value > INT32_MAX) {
      badRow = columnText(stmt, 0);
      return false;
    }
    cache_.insert_or_assign(columnText(stmt, 0), static_cast<int32_t>(value));
    return true;
  });
  if (rc != SQLITE_OK) return failure(rc, "loading");
  if (badRow) return OpenError{true, "bad value for '" + *badRow + "'"};

  constexpr std::string_view upsert =
      "INSERT INTO ints(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value";
  rc = sqlite3_prepare_v3(db_, upsert.data(), static_cast<int>(upsert.size()), SQLITE_PREPARE_PERSISTENT, &upsert_,
                          nullptr);
  if (rc != SQLITE_OK) return failure(rc, "preparing");
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return std::nullopt;
}

void SqliteStore::close() noexcept {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

int32_t SqliteStore::getInt(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? 0 : it->second;
}

void SqliteStore::setInt(std::string_view key, int32_t value) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(std::string(key), value).first;
  } else {
    // Game code may set the same value every frame; only a change is worth
    // an fsync.
    if (it->second == value && !unsaved_.contains(key)) return;
    it->second = value;
  }
  if (!db_) return;

  std::string error;
  if (!save(it->first, value, error)) {
    unsaved_.insert(it->first);
    if (!failing_) {
      failing_ = true;
      log_("Cannot save '" + it->first + "' to " + path_.string() + " (" + error +
           "); keeping it in memory and retrying with the next change.");
    }
    return;
  }
  unsaved_.erase(it->first);
  if (failing_) retryUnsaved();
}

bool SqliteStore::save(const std::string& key, int32_t value, std::string& error) {
  if (key.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "key too long";
    return false;
  }
  // Keys reach SQLite only as bound parameters, never as SQL text.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  if (rc != SQLITE_DONE) error = describeError(db_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc == SQLITE_DONE;
}

void SqliteStore::retryUnsaved() {
  for (auto it = unsaved_.begin(); it != unsaved_.end();) {
    std::string error;
    if (!save(*it, cache_.find(*it)->second, error)) return;
    it = unsaved_.erase(it);
  }
  failing_ = false;
  log_("Saving to " + path_.string() + " works again; everything set this session is saved.");
}

}  // namespace fo
