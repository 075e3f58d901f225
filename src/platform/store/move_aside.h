#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace fo::store_detail {

// Renames a damaged database and its SQLite sidecars (-wal, -shm, -journal)
// to "<file>.corrupt-<now>[-n]" plus the same sidecar suffixes, so the set
// can still be opened together for recovery. Never overwrites: -n is added
// when the name is taken. Returns the new path of the file; on failure
// returns nothing and says why in `error`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::time_t now,
                                               std::string& error);

}  // namespace fo::store_detail
