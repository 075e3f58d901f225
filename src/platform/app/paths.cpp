/*
 * Works out the save folder from the caller's choice, then the environment, and builds file paths
 * inside it.
 */
#include "platform/app/paths.h"

#include <cstdlib>
#include <filesystem>

namespace fo::services {

std::string saveFolder(const std::optional<std::string>& saveDir) {
  if (saveDir && !saveDir->empty()) return *saveDir;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over, so the folder never depends on the working directory through
  // this variable.
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "fieldops").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (std::filesystem::path(home) / ".local" / "share" / "fieldops").string();
  return "";
}

std::string saveFile(const std::optional<std::string>& saveDir, const std::string& name) {
  const std::string folder = saveFolder(saveDir);
  // Joining a name to an empty folder would give a relative path.
  return folder.empty() ? "" : (std::filesystem::path(folder) / name).string();
}

}  // namespace fo::services
