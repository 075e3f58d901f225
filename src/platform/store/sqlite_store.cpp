#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/store/move_aside.h"
#include "platform/store/save_files.h"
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
// Opening may wait for another copy of the game that is creating or checking
// the same file.
constexpr int kOpenBusyTimeoutMs = 3000;
constexpr int kJournalRetryMs = 5;

// Failures that say nothing about the file: it may open fine next time.
// Anything else while the file is being checked (including "unknown
// function" from a damaged table definition) means its contents are wrong.
bool isTransient(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_IOERR: case SQLITE_CANTOPEN:
    case SQLITE_PERM: case SQLITE_READONLY: case SQLITE_FULL: case SQLITE_INTERRUPT: case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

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
  if (ec && !std::filesystem::is_directory(dir)) {
    log_("Cannot create save folder " + dir.string() + " (" + ec.message() +
         "); progress will not be saved this session.");
    return;
  }
  path_ = dir / kFileName;
  const store_detail::LogReport files = store_detail::checkSaveFiles(path_);

  if (const std::string why = readOnlyReason(dir); !why.empty()) {
    openReadOnly(why, files.problem);
    return;
  }

  // SQLite would drop what the log holds past a damaged frame, or the whole
  // log beside an empty file: such a set is not opened at all.
  std::optional<OpenError> error;
  if (!files.problem.empty()) error = OpenError{true, files.problem};
  else error = open();
  if (!error) return;
  close();
  cache_.clear();  // a load cut short must not pass for the player's progress
  if (!error->corrupt) {
    log_("Cannot open saved progress " + path_.string() + " (" + error->reason +
         "); the file is left as it is and progress will not be saved this session.");
    return;
  }

  // Never delete a damaged save: moved aside byte for byte it can still be
  // recovered by hand, and the player gets a working game instead of a crash.
  std::string moveError;
  auto moved = store_detail::moveAside(path_, std::time(nullptr), moveError);
  if (!moved) {
    log_("Saved progress " + path_.string() + " is damaged (" + error->reason + ") and cannot be moved aside (" +
         moveError + "); progress will not be saved this session.");
    return;
  }
  std::string kept = moved->string();
  if (std::filesystem::exists(store_detail::logOf(*moved))) kept += " and " + store_detail::logOf(*moved).string();

  std::string restored = restore(*moved);
  log_("Saved progress " + path_.string() + " is damaged (" + error->reason + "); kept it as " + kept + " and " +
       restored + ".");
  if (auto again = open()) {
    close();
    cache_.clear();
    log_("Cannot create fresh saved progress " + path_.string() + " (" + again->reason +
         "); progress will not be saved this session.");
  }
}

std::string SqliteStore::readOnlyReason(const std::filesystem::path& dir) const {
  // The folder must take the -wal and -shm beside the file, and the file
  // (with its log, when there is one) must take writes.
  for (const std::filesystem::path& p : {dir, path_, store_detail::logOf(path_)}) {
    std::error_code ec;
    if (p != dir && !std::filesystem::exists(p, ec)) continue;
    if (::access(p.c_str(), W_OK) != 0) return p.string() + ": " + std::generic_category().message(errno);
  }
  return "";
}

std::optional<SqliteStore::OpenError> SqliteStore::loadImage(std::string& image) {
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "open");
  sqlite3_extended_result_codes(db_, 1);
  rc = sqlite3_deserialize(db_, "main", reinterpret_cast<unsigned char*>(image.data()),
                           static_cast<sqlite3_int64>(image.size()), static_cast<sqlite3_int64>(image.size()),
                           SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) return failure(rc, "reading");
  bool fresh = false;
  if (auto error = verify(fresh)) return error;
  return loadRows();
}

void SqliteStore::openReadOnly(const std::string& why, const std::string& damage) {
  std::string progress = "no saved progress";
  if (std::filesystem::exists(path_)) {
    std::string imageError;
    std::optional<std::string> image = store_detail::newestImage(path_, imageError);
    std::optional<OpenError> error;
    if (!image) error = OpenError{true, imageError};
    else error = loadImage(*image);
    close();  // the image dies with this call; the cache keeps its values
    if (error) {
      cache_.clear();
      progress = "saved progress it cannot read (" + error->reason + ")";
    } else {
      progress = "the saved progress";
    }
  }
  if (!damage.empty()) progress += "; the saved files look damaged (" + damage + ") and are left as they are";
  log_("Save folder is read-only (" + why + "): playing with " + progress +
       ", but nothing will be saved this session.");
}

std::string SqliteStore::restore(const std::filesystem::path& moved) {
  std::string why;
  std::optional<std::string> image = store_detail::newestImage(moved, why);
  if (image) {
    // Proven in memory first: only an image that passes every check is
    // written out as the new save.
    std::optional<OpenError> error = loadImage(*image);
    close();
    const std::size_t values = cache_.size();
    cache_.clear();
    if (!error) {
      std::string writeError;
      if (store_detail::writeNewFile(path_, *image, writeError))
        return "restored the " + std::to_string(values) + " value(s) it still proves";
      why = writeError;
    } else {
      why = error->reason;
    }
  }
  return "starting with fresh progress (nothing in it could be proved: " + why + ")";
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
  if (isBusy(rc)) reason += "the save is in use by another copy of the game - ";
  reason += db_ ? describeError(db_) : std::string(sqlite3_errstr(rc));
  return OpenError{!isTransient(rc), std::move(reason)};
}

std::optional<SqliteStore::OpenError> SqliteStore::verify(bool& fresh) {
  // integrity_check reads every page and index once; the file holds a few
  // hundred rows, and finding damage here beats finding it mid-game.
  std::string firstProblem;
  int problems = 0;
  int rc = eachRow(db_, "PRAGMA integrity_check", [&](sqlite3_stmt* stmt) {
    auto line = columnText(stmt, 0);
    if (line != "ok" && problems++ == 0) firstProblem = std::move(line);
    return true;
  });
  if (rc != SQLITE_OK) return failure(rc, "integrity_check");
  if (problems > 0) return OpenError{true, "integrity_check: " + firstProblem};

  // One read transaction, so the header and the schema are read from the
  // same state even while another copy of the game is creating them.
  if ((rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr)) != SQLITE_OK) return failure(rc, "reading schema");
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
    auto error = failure(rc, "reading schema");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
  }
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  fresh = objects == 0 && applicationId == 0 && version == 0;
  if (fresh) return std::nullopt;
  if (applicationId != kApplicationId) {
    return OpenError{true, "not a Field Ops save (application_id " + std::to_string(applicationId) + ")"};
  }
  if (version != kFormatVersion) {
    return OpenError{true, "save format " + std::to_string(version) + ", this build reads format " +
                               std::to_string(kFormatVersion)};
  }
  if (objects != 1 || tableSql != kTableSql) return OpenError{true, "unexpected schema"};
  return std::nullopt;
}

std::optional<SqliteStore::OpenError> SqliteStore::createSchema() {
  // Another copy of the game may be creating the same fresh file: the check
  // for an empty file and the creation happen under one write lock.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failure(rc, "creating schema");
  int64_t objects = 0;
  rc = singleInt(db_, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc == SQLITE_OK && objects == 0) {
    const std::string create = std::string(kTableSql) + "; PRAGMA application_id = " +
                               std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                               std::to_string(kFormatVersion);
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    auto error = failure(rc, "creating schema");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
  }
  if (objects == 0) return std::nullopt;
  bool fresh = false;
  return verify(fresh);  // the other copy's schema is checked like any file's
}

std::optional<SqliteStore::OpenError> SqliteStore::loadRows() {
  std::optional<std::string> badRow;
  const int rc = eachRow(db_, "SELECT name, value FROM ints", [&](sqlite3_stmt* stmt) {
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
  return std::nullopt;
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
  sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);

  bool fresh = false;
  if (auto error = verify(fresh)) return error;

  // Switching the journal needs the file to itself, and SQLite does not wait
  // for that: another copy opening the same fresh file at this moment makes
  // it fail at once, so it is retried for as long as the open may wait.
  std::string mode;
  for (int waited = 0;; waited += kJournalRetryMs) {
    rc = eachRow(db_, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* stmt) {
      mode = columnText(stmt, 0);
      return false;
    });
    if (!isBusy(rc) || waited >= kOpenBusyTimeoutMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kJournalRetryMs));
  }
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
    if (auto error = createSchema()) return error;
  }
  if (auto error = loadRows()) return error;

  constexpr std::string_view upsert =
      "INSERT INTO ints(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value";
  rc = sqlite3_prepare_v3(db_, upsert.data(), static_cast<int>(upsert.size()), SQLITE_PREPARE_PERSISTENT, &upsert_,
                          nullptr);
  if (rc != SQLITE_OK) return failure(rc, "preparing");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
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
