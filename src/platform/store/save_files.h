#pragma once
// Reads a save file and its write-ahead log the way SQLite would, without
// SQLite, so damage is found before SQLite gets to discard any of it: SQLite
// takes a frame that fails its checksum as the end of the log and deletes a
// log that sits beside an empty file, and both lose commits silently.
#include <filesystem>
#include <optional>
#include <string>

namespace fo::store_detail {

// What stands beside `db` in its -wal, as far as it verifies.
struct LogReport {
  bool present = false;  // a -wal with any bytes in it
  int commits = 0;       // commits whose every frame verifies
  // Empty when SQLite would read the file and its log without losing a
  // commit; otherwise what is wrong, for the player's message.
  std::string problem;
};

// Checks the log's header and every frame's checksum, and that the file
// beside it can take the log (not empty or cut short while the log holds
// commits). Never changes either file.
LogReport checkSaveFiles(const std::filesystem::path& db);

// The newest state the file and its log prove: the file's pages with every
// commit of the log applied up to the first frame that does not verify.
// Returns the database image, marked for the rollback journal so it can be
// read from memory or written out as a file of its own, or nothing (and why)
// when not even the file's own pages hold together.
std::optional<std::string> newestImage(const std::filesystem::path& db, std::string& why);

// Writes `bytes` as the new file `path`, which must not exist yet: to a
// temporary name first, synced, then renamed, so a crash leaves either no
// file or the whole of it. False (and why) on failure.
bool writeNewFile(const std::filesystem::path& path, const std::string& bytes, std::string& error);

// `db` + "-wal".
std::filesystem::path logOf(const std::filesystem::path& db);

}  // namespace fo::store_detail
