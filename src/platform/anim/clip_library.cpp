/*
 * Turns a clip's name into a shared clip. A plain name leads to a JSON file, read by readFile
 * through parseClip; a name with a colon leads to a model, whose animation clipFromAnimation
 * rewrites as tracks. Both ways keep their results in static maps that last as long as the
 * program, so callers asking for the same clip share one object. joinClips therefore builds its
 * result in a copy.
 */
#include "platform/anim/clip_library.h"

#include <algorithm>
#include <map>

#include "platform/assets/model.h"

namespace fo {

namespace {
struct Loaded {
  ClipPtr clip;
  std::vector<LoadError> errors;
};

// Dots, slashes and colons all fail here, so "../walk" is refused before it becomes part of a
// path. The empty name is refused too.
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
// A model's wrap that matches no mode, an empty one included, falls back to Loop without a report.
WrapMode wrapFrom(const std::string& name) {
  for (WrapMode w : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::Clamp})
    if (name == wrapName(w)) return w;
  return WrapMode::Loop;
}

// The model's joints are the rig's objects by name, so each channel
// becomes a track on the child of that name.
ClipPtr clipFromAnimation(const ModelAnimation& a) {
  auto clip = std::make_shared<AnimClip>();
  clip->name = a.name;
  // A length of 0 becomes 0.001 s, which keeps the length above zero as parseClip demands of clip
  // files.
  clip->length = std::max(a.length, 1e-3f);
  clip->wrap = wrapFrom(a.wrap);
  for (const ModelChannel& ch : a.channels) {
    Track t;
    t.path = ch.node;
    const bool rotation = ch.property == ModelChannel::Property::Rotation;
    t.property = rotation ? TrackProperty::Rotation
                 : ch.property == ModelChannel::Property::Translation ? TrackProperty::Position
                                                                      : TrackProperty::Scale;
    for (size_t k = 0; k < ch.times.size(); ++k) {
      Keyframe key{ch.times[k], Vec3(0), Quat(1, 0, 0, 0)};
      if (rotation) {
        key.rotation = ch.rotations[k];
        // readKeys goes the other way, from Euler angles to a quaternion; either way a rotation
        // key ends up with both forms.
        key.value = math::toEuler(key.rotation);
      } else {
        key.value = ch.vectors[k];
      }
      t.keys.push_back(key);
    }
    t.settle();
    clip->tracks.push_back(std::move(t));
  }
  return clip;
}
}  // namespace

ClipPtr joinClips(const std::vector<ClipPtr>& parts) {
  if (parts.empty() || !parts.front()) return nullptr;
  auto joined = std::make_shared<AnimClip>(*parts.front());
  for (size_t i = 1; i < parts.size(); ++i) {
    // One missing part fails the whole join, rather than giving a clip that lacks some of its
    // tracks.
    if (!parts[i]) return nullptr;
    joined->length = std::max(joined->length, parts[i]->length);
    joined->tracks.insert(joined->tracks.end(), parts[i]->tracks.begin(), parts[i]->tracks.end());
    joined->events.insert(joined->events.end(), parts[i]->events.begin(), parts[i]->events.end());
  }
  // Each appended part starts again at its own earliest event, so the combined list has to be put
  // in time order. The sort is stable: of two events at 0.5 s, the earlier part's comes first.
  std::stable_sort(joined->events.begin(), joined->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return joined;
}

ClipPtr loadModelClip(const std::string& contentDir, const std::string& model, const std::string& animation,
                      std::vector<LoadError>& errors) {
  const ModelPtr m = loadModel(contentDir, model, errors);
  if (!m) return nullptr;
  const ModelAnimation* a = m->animation(animation);
  if (!a) {
    errors.push_back({contentDir + "/models/" + model + ".glb", "", "has no animation \"" + animation + "\""});
    return nullptr;
  }
  static std::map<const ModelAnimation*, ClipPtr> cache;  // models are never unloaded
  ClipPtr& clip = cache[a];
  if (!clip) clip = clipFromAnimation(*a);
  return clip;
}

ClipPtr loadClipFile(const std::string& contentDir, const std::string& name,
                     std::vector<LoadError>& errors) {
  // "gun_rifle:reload" is split at its first colon into model "gun_rifle" and animation "reload".
  if (const size_t colon = name.find(':'); colon != std::string::npos)
    return loadModelClip(contentDir, name.substr(0, colon), name.substr(colon + 1), errors);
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
