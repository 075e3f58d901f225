/*
 * Reads the settings file at start and writes changes back into it. A file that does not parse as
 * one JSON object is moved aside before defaults are used, because a later write would treat it as
 * empty and replace it. A write merges the new values into the JSON on disk, puts the result in a
 * temporary file beside it, and renames that over the old one.
 */
#include "platform/app/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/data.h"
#include "platform/store/move_aside.h"

namespace fo::services {

namespace {

std::string g_file;

// The file as a JSON object; an empty one when it is missing or unreadable.
nlohmann::json current(const std::string& file) {
  std::ifstream in(file);
  if (!in) return nlohmann::json::object();
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text parses to a discarded value, which is no object and so ends as
  // an empty one below.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  return j.is_object() ? j : nlohmann::json::object();
}

// "controls.invertY" steps into the object "controls", made if absent, and sets "invertY" there; a
// name without dots is set on the root.
void put(nlohmann::json& root, const std::string& name, const SettingValue& v) {
  nlohmann::json* at = &root;
  size_t start = 0;
  for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
    nlohmann::json& next = (*at)[name.substr(start, dot - start)];
    // A plain value in the way of a group gives place to an object, since indexing it by key would
    // fail.
    if (!next.is_object()) next = nlohmann::json::object();
    at = &next;
    start = dot + 1;
  }
  std::visit([&](const auto& x) { (*at)[name.substr(start)] = x; }, v);
}

// The whole text on disk before the call returns.
bool writeDurably(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from where it stopped; an error or
    // zero ends it short, which counts as failure.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  // close runs whatever came before, so the descriptor is not leaked, and its own failure counts
  // too.
  return ::close(fd) == 0 && ok;
}

}  // namespace

Settings loadSettingsFile(const std::string& file, std::vector<std::string>& errors) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  const auto doc = DataDoc::load(file);
  if (doc->ok() && doc->root().isObject()) return Settings::load(file, errors);
  errors.push_back(file + ": not a settings file (" + (doc->ok() ? "not one JSON object" : doc->error()) + ")");
  std::string why;
  if (auto aside = store_detail::moveAside(file, std::time(nullptr), why))
    errors.push_back(file + ": kept aside as " + aside->string() + "; every setting is back to its default");
  else
    errors.push_back(why);
  return {};
}

bool writeSettingsFile(const std::string& file, const std::map<std::string, SettingValue>& values,
                       const std::vector<std::string>& replaced, std::string& error) {
  nlohmann::json root = current(file);
  // Must come before the new values go in, or it would erase those as well.
  for (const std::string& section : replaced) root.erase(section);
  for (const auto& [name, v] : values) put(root, name, v);
  const std::string temp = file + ".tmp";
  std::error_code ec;
  if (!writeDurably(temp, root.dump(2) + "\n")) {
    error = "cannot write " + temp;
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The temporary file has the same folder, so the rename stays on one file system and swaps the
  // file in one step.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = "cannot replace " + file + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

const std::string& settingsFile() { return g_file; }
void setSettingsFile(std::string file) { g_file = std::move(file); }

}  // namespace fo::services
