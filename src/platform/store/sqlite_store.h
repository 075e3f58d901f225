#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/int_map.h"
#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fo {

// Store saved in one SQLite file. Every value is read into memory when the
// file is opened, so reads never touch the disk; every change is written
// through before setInt returns (WAL journal, synchronous=FULL), so a crash
// or power cut loses nothing that was set.
class SqliteStore final : public Store {
public:
  static constexpr const char* kFileName = "progress.db";

  // Opens <dir>/progress.db, creating the folder and the file as needed.
  // Never throws for a storage problem, and never deletes or rewrites a file
  // it could not read:
  // - before SQLite opens anything, the -wal is checked frame by frame and
  //   against the file beside it; a damaged log, a file too short for its
  //   log, a file that is not a database, fails PRAGMA integrity_check or
  //   holds some other schema is renamed with its sidecars to
  //   progress.db.corrupt-<unix time>[-wal] (the log names them), and the
  //   store starts from the newest state those files prove: the file's pages
  //   with every commit of the log that verifies, or fresh progress;
  // - a read-only save folder or file is read as it stands (log included),
  //   the game plays with that progress and the log says once why nothing
  //   will be saved;
  // - another copy of the game may share the file; if it holds the file
  //   locked for seconds, or any other failure (folder cannot be created,
  //   I/O error) occurs, that is logged, the file is left untouched and the
  //   store keeps values in memory only for this session; see persistent().
  // `log` receives those messages and write failures; empty means stderr.
  explicit SqliteStore(const std::filesystem::path& dir, LogFn log = {});
  ~SqliteStore() override;

  // A store at `saveDir` if given and not empty, else at
  // $XDG_DATA_HOME/fieldops/ (when absolute, as the XDG rules require), else
  // at $HOME/.local/share/fieldops/. With none of them set, logs that and
  // returns a store that keeps values in memory only. Never null.
  static std::unique_ptr<Store> openDefault(std::optional<std::string> saveDir, LogFn log = {});

  bool hasKey(std::string_view key) const override;
  int32_t getInt(std::string_view key) const override;

  // Writes through to the file. If the write fails (disk full, read-only
  // media, file locked by another copy of the game) the failure is logged
  // once, the value stays readable for the session, and it is written again
  // together with the next write that succeeds. Setting a key to the value
  // it already holds costs nothing.
  void setInt(std::string_view key, int32_t value) override;
  void forEach(const std::function<void(std::string_view, int32_t)>& visit) const override {
    for (const auto& [key, value] : cache_) visit(key, value);
  }

  // False when the file could not be opened and nothing set in this session
  // will be saved.
  bool persistent() const noexcept { return db_ != nullptr; }

private:
  struct OpenError {
    bool corrupt;
    std::string reason;
  };

  std::optional<OpenError> open();
  std::optional<OpenError> verify(bool& fresh);
  std::optional<OpenError> createSchema();
  std::optional<OpenError> loadRows();
  // Checks and loads a database image from memory; db_ holds it until close().
  std::optional<OpenError> loadImage(std::string& image);
  // Why the save cannot be written, or "" when it can.
  std::string readOnlyReason(const std::filesystem::path& dir) const;
  void openReadOnly(const std::string& why, const std::string& damage);
  // Writes the newest state the moved-aside set proves as the new file;
  // says what it did for the player's message.
  std::string restore(const std::filesystem::path& moved);
  std::optional<OpenError> failure(int rc, std::string_view during) const;
  void close() noexcept;
  bool save(const std::string& key, int32_t value, std::string& error);
  void retryUnsaved();

  LogFn log_;
  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  store_detail::IntMap cache_;
  // Keys whose latest value is only in memory because writing it failed.
  store_detail::KeySet unsaved_;
  bool failing_ = false;
};

}  // namespace fo
