/*
 * Picks a free name for a damaged database, then renames the main file and after it each sidecar
 * that exists. The name is settled for the whole set before anything moves.
 */
#include "platform/store/move_aside.h"

#include <array>
#include <string_view>
#include <system_error>

namespace fo::store_detail {
namespace {

// A sidecar left next to the fresh database would be replayed into it by
// SQLite, so every one of them has to go along with the damaged file.
constexpr std::array<std::string_view, 3> kSidecars = {"-wal", "-shm", "-journal"};

bool taken(const std::filesystem::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as taken.
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::filesystem::path withSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::time_t now,
                                               std::string& error) {
  const std::string stem = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(now));
  std::filesystem::path target;
  for (int n = 0;; ++n) {
    // For "save.db" at time 1000 this tries "save.db.corrupt-1000", then "save.db.corrupt-1000-1",
    // and so on.
    target = n == 0 ? std::filesystem::path(stem) : std::filesystem::path(stem + "-" + std::to_string(n));
    bool free = !taken(target);
    // A leftover sidecar alone rules a name out, since a POSIX rename would replace it.
    for (auto suffix : kSidecars) free = free && !taken(withSuffix(target, suffix));
    if (free) break;
  }

  std::error_code ec;
  // The main file goes first, so a failure here leaves the whole set where it was.
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot rename " + file.string() + " to " + target.string() + ": " + ec.message();
    return std::nullopt;
  }
  for (auto suffix : kSidecars) {
    auto from = withSuffix(file, suffix);
    if (!taken(from)) continue;
    auto to = withSuffix(target, suffix);
    std::filesystem::rename(from, to, ec);
    if (ec) {
      error = "moved " + file.string() + " to " + target.string() + " but cannot rename " + from.string() +
              " to " + to.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace fo::store_detail
