#include "platform/anim/clip_library.h"

#include <map>

namespace fo {

namespace {
struct Loaded {
  ClipPtr clip;
  std::vector<LoadError> errors;
};

bool plainWord(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

Loaded readFile(const std::string& file) {
  Loaded out;
  auto doc = DataDoc::load(file);
  if (!doc->ok()) {
    out.errors.push_back({file, "", doc->error()});
    return out;
  }
  out.clip = parseClip(doc->root(), [&](const DataView& at, const std::string& reason) {
    out.errors.push_back({file, at.path(), reason});
  });
  return out;
}
}  // namespace

ClipPtr loadClipFile(const std::string& contentDir, const std::string& name,
                     std::vector<LoadError>& errors) {
  // Names come from data; one that could climb out of the folder is refused.
  if (!plainWord(name)) {
    errors.push_back({contentDir + "/anims", "",
                      "clip name \"" + name + "\" must be a plain word (letters, digits, _ and -)"});
    return nullptr;
  }
  static std::map<std::string, Loaded> cache;
  const std::string file = contentDir + "/anims/" + name + ".json";
  auto it = cache.find(file);
  if (it == cache.end()) it = cache.emplace(file, readFile(file)).first;
  errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
  return it->second.clip;
}

}  // namespace fo
