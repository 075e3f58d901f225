#pragma once
// Where the game keeps its files: the save folder holds the store, the
// settings file and the analytics log.
#include <optional>
#include <string>

namespace fo::services {

// `saveDir` when given and not empty, else $XDG_DATA_HOME/fieldops when that
// is absolute, else $HOME/.local/share/fieldops; "" when none is known (the
// store then keeps values in memory and nothing is written).
std::string saveFolder(const std::optional<std::string>& saveDir);

// <save folder>/<name>, or "" when there is no save folder.
std::string saveFile(const std::optional<std::string>& saveDir, const std::string& name);

}  // namespace fo::services
