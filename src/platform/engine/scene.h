#pragma once
// Scenes and templates from data files under the content folder.
//
// A scene file is {"name": ..., "objects": [object, ...]}; a template file
// (content/templates/<name>.json) is one object. An object is
//   {"name", "tag", "layer", "active", "keepOnLoad",
//    "position": [x,y,z], "rotation": [pitch,yaw,roll], "scale": [x,y,z],
//    "components": [{"type": "Door", "enabled": true, <fields>}],
//    "children": [object, ...]}
// or a template instance {"template": "soldier", <any of the above>,
//    "set": {"Type": {<fields>}, "Child/Path:Type": {<fields>}}}.
// References are object paths: "/Root/Child" from the scene's roots, "."
// for a template's own root, and "Child/Path" below it (in a scene file, a
// relative path also starts at the scene's roots).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data.h"
#include "platform/engine/math.h"

namespace fo {

class Engine;
class Object;

struct LoadError {
  std::string file;
  std::string path;  // JSON pointer within the file
  std::string reason;
  std::string text() const;  // "file: /json/path: reason"
};

class Template {
 public:
  Template(std::string name, std::shared_ptr<DataDoc> doc) : name_(std::move(name)), doc_(std::move(doc)) {}
  const std::string& name() const { return name_; }
  const DataDoc& doc() const { return *doc_; }
  DataView root() const { return doc_->root(); }

 private:
  std::string name_;
  std::shared_ptr<DataDoc> doc_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // The folder holding scenes/ and templates/.
  void setContentDir(std::string dir);
  const std::string& contentDir() const { return contentDir_; }
  // Reads scenes/build.json: {"scenes": ["boot", "menu", ...]}, in build order.
  std::vector<LoadError> loadBuildList();
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  std::string scenePath(int index) const;  // "" when out of range

  // Asks for a load after the current frame. The last request wins.
  void loadScene(int index);
  void loadSceneFile(std::string path);
  bool loadPending() const { return pending_; }
  // Reads scene `index`'s file ahead of its load (a splash's wait), so the
  // load itself only builds; the load takes it, or a later preload replaces
  // it. The parsed file, or nullptr when it does not read.
  const DataDoc* preloadScene(int index);
  void applyPendingLoad();

  // Loads at once (start-up, tests), replacing the current scene; returns
  // every error found. A file with errors still loads what it can.
  std::vector<LoadError> loadSceneNow(int index);
  std::vector<LoadError> loadSceneFileNow(const std::string& path);
  // Adds a scene file's objects to the current scene without unloading;
  // with checkNeeds, also reports what their components need and lack.
  std::vector<LoadError> addSceneFile(const std::string& path, bool checkNeeds = false);

  int currentIndex() const { return currentIndex_; }  // -1 for a scene loaded by file
  // What the last scene load (now or after a frame) reported; empty when it
  // loaded clean.
  const std::vector<LoadError>& lastLoadErrors() const { return lastErrors_; }
  const std::string& currentName() const { return currentName_; }

  // Templates are read once and kept. nullptr (and `error`) when missing.
  std::shared_ptr<const Template> findTemplate(const std::string& name, std::string* error);
  // Makes an instance of `t`, runs its callbacks, returns its root. The
  // first instance reads the data into a prototype kept out of the scene;
  // later ones are copies of it (the same tree, field for field). A
  // template with errors, or with references outside itself, is read anew
  // each time, so each instance reports its errors and finds the scene of
  // its day.
  Object* instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent,
                      std::vector<LoadError>* errors = nullptr);
  // The tree later instances of `t` are copied from, made on first use;
  // nullptr when `t` is read anew each time.
  const Object* prototypeOf(const Template& t);

  // While a file loads, created/enabled callbacks wait until every field and
  // reference is set.
  bool holdingCallbacks() const { return hold_ > 0; }
  void holdCallbacks() { ++hold_; }
  void releaseCallbacks() { --hold_; }

 private:
  std::vector<LoadError> replaceScene(const std::string& path, int index);

  Engine& engine_;
  std::string contentDir_;
  std::vector<std::string> buildList_;
  std::vector<std::shared_ptr<const Template>> templates_;
  struct Prototype {
    const Template* of = nullptr;
    std::vector<std::unique_ptr<Object>> objects;  // root first; none when read anew each time
    int levels = 0;  // objects nested below the root
  };
  std::vector<Prototype> prototypes_;
  const Prototype& prototypeFor(const Template& t);  // made on first use
  Object* buildFromData(const Template& t, Vec3 position, Quat rotation, Object* parent,
                        std::vector<LoadError>* errors);
  bool pending_ = false;
  int pendingIndex_ = -1;
  std::string pendingPath_;
  int currentIndex_ = -1;
  std::string currentName_;
  std::vector<LoadError> lastErrors_;
  int hold_ = 0;
  std::shared_ptr<DataDoc> preloaded_;
};

// Scene and template names are plain words (letters, digits, _ and -), so a
// name from data can never reach a file outside its content folder.
bool isPlainName(std::string_view name);

// Checks a scene or template file without running it: every unknown
// component or field, wrong type, missing or dangling reference, duplicate
// sibling name and unmet need of a component (needs.h). Uses a scratch engine; the current one is untouched.
std::vector<LoadError> validateFile(const std::string& contentDir, const std::string& path,
                                    bool isTemplate);
// Validates the build list, every scene in it and every template file.
std::vector<LoadError> validateContent(const std::string& contentDir);

}  // namespace fo
