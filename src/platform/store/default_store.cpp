#include <cstdlib>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/stderr_log.h"

namespace fo {

std::unique_ptr<Store> SqliteStore::openDefault(std::optional<std::string> saveDir, LogFn log) {
  log = store_detail::orStderr(std::move(log));
  if (saveDir && !saveDir->empty()) return std::make_unique<SqliteStore>(*saveDir, std::move(log));

  // A relative XDG_DATA_HOME is invalid by the XDG rules and would put the
  // save wherever the game happened to be started from.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {
    return std::make_unique<SqliteStore>(std::filesystem::path(xdg) / "fieldops", std::move(log));
  }
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') {
    return std::make_unique<SqliteStore>(std::filesystem::path(home) / ".local" / "share" / "fieldops",
                                         std::move(log));
  }
  log("Neither XDG_DATA_HOME nor HOME is set and no save folder was given; progress will not be saved this session.");
  return std::make_unique<MemoryStore>();
}

}  // namespace fo
