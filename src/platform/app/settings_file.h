#pragma once
// The settings file on disk: read at start, with a damaged file set aside
// (so the player's next change does not overwrite what may still be
// recovered) and every setting at its default; written whole through a
// temporary file and a rename, so a crash mid-write leaves the old file or
// the new one, never half of each. Writing keeps every value of the file
// it does not change (the ad SDK's keys, say) as it stands.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/settings.h"

namespace fo::services {

// Settings::load, and when the file is there but cannot be read as settings,
// moves it to "<file>.corrupt-<time>" and says so in `errors` (defaults then
// stand).
Settings loadSettingsFile(const std::string& file, std::vector<std::string>& errors);

using SettingValue = std::variant<bool, double, std::string>;

// Writes `values` (dotted names, "controls.invertY") into `file`, over what
// it holds; the top-level objects named in `replaced` are written afresh
// from `values` alone (a list the writer owns whole). False with the reason
// in `error` when it cannot be written.
bool writeSettingsFile(const std::string& file, const std::map<std::string, SettingValue>& values,
                       const std::vector<std::string>& replaced, std::string& error);

// The settings file of the running game ("" when there is no save folder:
// changes then last for the process only).
const std::string& settingsFile();
void setSettingsFile(std::string file);

}  // namespace fo::services
