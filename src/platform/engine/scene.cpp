/*
 * Loads scenes and templates into the engine from JSON files and checks such files without running
 * them. Scene loads, asked for or immediate, meet in replaceScene(), which has the old scene's
 * objects destroyed and hands the file to addSceneFile(). Template instances come from
 * instantiate(), which copies a cached prototype or, where none can be kept, reads the data again
 * through buildFromData(). On these paths a hold counter keeps callbacks back until objects and
 * references are complete, and they run only when it is back at zero. Validation uses the same
 * loading code in a scratch engine whose hold is not released.
 */
#include "platform/engine/scene.h"

#include <malloc.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/type_info.h"

namespace fo {
namespace fs = std::filesystem;

std::string LoadError::text() const {
  return file + ": " + (path.empty() ? "/" : path) + ": " + reason;
}

// The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte in a
// name can be. An empty name is refused.
bool isPlainName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

// Prototypes point at the templates they were made from, so both caches go together. The build
// list stays as it was until loadBuildList() runs again.
void SceneManager::setContentDir(std::string dir) {
  contentDir_ = std::move(dir);
  prototypes_.clear();
  templates_.clear();
}

// A file that does not read, or has no list, leaves the previous build list in force; single bad
// entries are reported and the rest are kept.
std::vector<LoadError> SceneManager::loadBuildList() {
  const std::string file = contentDir_ + "/scenes/build.json";
  auto doc = DataDoc::load(file);
  if (!doc->ok()) return {{file, "", doc->error()}};
  std::vector<LoadError> errors;
  DataView list = doc->root()["scenes"];
  if (!list.isArray()) return {{file, "/scenes", "expected a list of scene names"}};
  buildList_.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].isString() || !isPlainName(list[i].asString())) {
      errors.push_back({file, list[i].path(), "expected a scene name (letters, digits, _ and - only)"});
      // An empty slot keeps the later indexes in place: in ["boot", 7, "menu"] the menu stays at
      // index 2, and scenePath(1) returns an empty string.
      buildList_.emplace_back();
      continue;
    }
    buildList_.push_back(list[i].asString());
    if (!fs::exists(scenePath(static_cast<int>(i))))
      errors.push_back({file, list[i].path(), "no scene file " + scenePath(static_cast<int>(i))});
  }
  return errors;
}

std::string SceneManager::scenePath(int index) const {
  if (index < 0 || index >= sceneCount() || buildList_[index].empty()) return "";
  return contentDir_ + "/scenes/" + buildList_[index] + ".json";
}

void SceneManager::loadScene(int index) {
  pending_ = true;
  pendingIndex_ = index;
  pendingPath_.clear();
}

void SceneManager::loadSceneFile(std::string path) {
  pending_ = true;
  pendingIndex_ = -1;
  pendingPath_ = std::move(path);
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  // Cleared before the load, so that a load asked for by a callback during it stays pending for
  // the next call.
  pending_ = false;
  std::vector<LoadError> errors =
      pendingPath_.empty() ? loadSceneNow(pendingIndex_) : loadSceneFileNow(pendingPath_);
  for (const LoadError& e : errors) log::error(e.text());
}

std::vector<LoadError> SceneManager::loadSceneNow(int index) {
  const std::string path = scenePath(index);
  // Nothing is unloaded for an unknown index: the current scene stays up and only the error is
  // recorded.
  if (path.empty()) {
    lastErrors_ = {{contentDir_ + "/scenes/build.json", "/scenes",
                    "no scene with build index " + std::to_string(index)}};
    return lastErrors_;
  }
  return replaceScene(path, index);
}

std::vector<LoadError> SceneManager::loadSceneFileNow(const std::string& path) {
  return replaceScene(path, -1);
}

std::vector<LoadError> SceneManager::replaceScene(const std::string& path, int index) {
  engine_.destroySceneObjects();
  engine_.beginScene();
  currentIndex_ = index;
  currentName_ = fs::path(path).stem().string();
  std::vector<LoadError> errors = addSceneFile(path);
  preloaded_.reset();  // read for another scene: it would only hold memory
  // The parsed files and the last scene's objects were freed; hand their pages back.
  malloc_trim(0);
  engine_.sceneLoaded();
  lastErrors_ = errors;
  return errors;
}

const DataDoc* SceneManager::preloadScene(int index) {
  const std::string path = scenePath(index);
  if (path.empty()) return nullptr;
  preloaded_ = DataDoc::load(path);
  if (preloaded_->ok()) return preloaded_.get();
  preloaded_.reset();  // the load reports the error itself
  return nullptr;
}

std::vector<LoadError> SceneManager::addSceneFile(const std::string& path, bool checkNeeds) {
  std::shared_ptr<DataDoc> doc = preloaded_ && preloaded_->file() == path ? std::move(preloaded_) : DataDoc::load(path);
  if (!doc->ok()) return {{path, "", doc->error()}};
  DataView root = doc->root();
  if (DataView n = root["name"]; n.isString()) currentName_ = n.asString();
  FileLoader loader(engine_, *this, path);
  for (const std::string& k : root.keys())
    if (k != "name" && k != "objects") loader.error(root[k], "unknown scene key \"" + k + "\"");
  DataView objects = root["objects"];
  if (!objects.isArray()) {
    loader.error(root, "scene has no \"objects\" list");
    return loader.errors;
  }
  holdCallbacks();
  // The roots wait until the whole list is built and resolved, so a callback can reach objects
  // that come later in the file. Under an outer hold, as in validateFile(), their callbacks do not
  // run here at all.
  std::vector<Object*> roots;
  for (size_t i = 0; i < objects.size(); ++i)
    if (Object* o = loader.buildObject(objects[i], nullptr)) roots.push_back(o);
  loader.checkUniqueNames(objects);
  loader.resolve(/*requireAll=*/true);
  if (checkNeeds) loader.checkNeeds(/*wholeScene=*/true);
  releaseCallbacks();
  if (!holdingCallbacks())
    for (Object* o : roots) engine_.runCreateAndEnable(*o);
  return loader.errors;
}

// Only templates that read are cached, so a failed name is tried again at each request. Handing
// out one shared object per name lets prototypes and the loader's self-nesting check compare
// templates by address.
std::shared_ptr<const Template> SceneManager::findTemplate(const std::string& name, std::string* error) {
  for (const auto& t : templates_)
    if (t->name() == name) return t;
  if (!isPlainName(name)) {
    if (error) *error = "bad template name \"" + name + "\" (letters, digits, _ and - only)";
    return nullptr;
  }
  const std::string file = contentDir_ + "/templates/" + name + ".json";
  auto doc = DataDoc::load(file);
  if (!doc->ok()) {
    if (error) *error = "template \"" + name + "\": " + file + ": " + doc->error();
    return nullptr;
  }
  templates_.push_back(std::make_shared<const Template>(name, doc));
  return templates_.back();
}

namespace {
// Counts o itself, so this is the depth a child of o would have; null gives 0.
int levelsAbove(const Object* o) {
  int n = 0;
  for (; o; o = o->parent()) ++n;
  return n;
}
int levelsBelow(const Object& o) {
  int n = 0;
  for (const Object* c : o.children()) n = std::max(n, 1 + levelsBelow(*c));
  return n;
}
// Reads `t` under `parent` with the callbacks held until every field and
// reference is set.
Object* readHeld(SceneManager& scenes, FileLoader& loader, const Template& t, Object* parent) {
  scenes.holdCallbacks();
  Object* o = loader.buildTemplate(t, parent);
  loader.resolve(/*requireAll=*/false);
  scenes.releaseCallbacks();
  return o;
}
}  // namespace

// A template that cannot be copied still gets an entry, with no objects, so the trial build
// happens once. The returned reference lasts until another prototype is added.
const SceneManager::Prototype& SceneManager::prototypeFor(const Template& t) {
  for (const Prototype& p : prototypes_)
    if (p.of == &t) return p;
  Prototype made;
  made.of = &t;
  // Built as a root with its callbacks held, then taken out of the scene
  // before anything could run: it never goes live.
  FileLoader loader(engine_, *this, t.doc().file());
  Object* root = readHeld(*this, loader, t, nullptr);
  if (root) {
    made.objects = engine_.detach(*root);
    made.levels = levelsBelow(*root);
  }
  // An outside reference found now would tie later copies to objects of the scene that was current
  // at the first use.
  if (!loader.errors.empty() || loader.reachedOutside) made.objects.clear();
  prototypes_.push_back(std::move(made));
  return prototypes_.back();
}

const Object* SceneManager::prototypeOf(const Template& t) {
  const Prototype& p = prototypeFor(t);
  return p.objects.empty() ? nullptr : p.objects.front().get();
}

Object* SceneManager::instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent,
                                  std::vector<LoadError>* errors) {
  // The deepest copy would sit at levelsAbove(parent) plus levels: under a parent with one
  // ancestor, a prototype three levels deep reaches 2 + 3 = 5, counted as buildObject() counts it.
  const Prototype& proto = prototypeFor(t);
  // Nested too deep under `parent`: the loader refuses it, naming the place.
  if (proto.objects.empty() || levelsAbove(parent) + proto.levels >= FileLoader::kMaxObjectDepth)
    return buildFromData(t, position, rotation, parent, errors);
  CloneMap map;
  holdCallbacks();
  Object& o = engine_.clone(*proto.objects.front(), parent, map);
  releaseCallbacks();
  // Placed before the callbacks run, so that they see the final position and rotation.
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
  if (!holdingCallbacks()) engine_.runCreateAndEnable(o);
  // A prototype has objects only if its template read without errors, so there are none to report.
  if (errors) errors->clear();
  return &o;
}

Object* SceneManager::buildFromData(const Template& t, Vec3 position, Quat rotation, Object* parent,
                                    std::vector<LoadError>* errors) {
  FileLoader loader(engine_, *this, t.doc().file());
  // Errors do not discard the instance: whatever could be built is placed, started and returned,
  // and null comes back only when the root itself failed.
  Object* o = readHeld(*this, loader, t, parent);
  if (o) {
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    if (!holdingCallbacks()) engine_.runCreateAndEnable(*o);
  }
  for (const LoadError& e : loader.errors) log::error(e.text());
  if (errors) *errors = loader.errors;
  return o;
}

// ---------------------------------------------------------------- validation

std::vector<LoadError> validateFile(const std::string& contentDir, const std::string& path,
                                    bool isTemplate) {
  Engine scratch;
  SceneManager& scenes = scratch.scenes();
  scenes.setContentDir(contentDir);
  // addSceneFile() takes and releases a hold of its own, and this outer one keeps the counter
  // above zero.
  scenes.holdCallbacks();  // nothing runs: only building and references
  std::vector<LoadError> errors;
  if (isTemplate) {
    std::string why;
    const std::string name = fs::path(path).stem().string();
    auto t = scenes.findTemplate(name, &why);
    if (!t) return {{path, "", why}};
    FileLoader loader(scratch, scenes, t->doc().file());
    loader.buildTemplate(*t, nullptr);
    loader.resolve(/*requireAll=*/false);  // scenes may supply what a template leaves open
    loader.checkNeeds(/*wholeScene=*/false);
    errors = loader.errors;
  } else {
    errors = scenes.addSceneFile(path, /*checkNeeds=*/true);
  }
  return errors;
}

std::vector<LoadError> validateContent(const std::string& contentDir) {
  Engine scratch;
  scratch.scenes().setContentDir(contentDir);
  std::vector<LoadError> errors = scratch.scenes().loadBuildList();
  for (int i = 0; i < scratch.scenes().sceneCount(); ++i) {
    const std::string p = scratch.scenes().scenePath(i);
    if (p.empty()) continue;
    auto e = validateFile(contentDir, p, false);
    errors.insert(errors.end(), e.begin(), e.end());
  }
  const fs::path templates = fs::path(contentDir) / "templates";
  if (fs::is_directory(templates)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(templates))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      auto e = validateFile(contentDir, f.string(), true);
      errors.insert(errors.end(), e.begin(), e.end());
    }
  }
  // A template's fault shows once, however many scenes stand it in.
  std::vector<LoadError> unique;
  for (LoadError& e : errors)
    if (std::none_of(unique.begin(), unique.end(), [&e](const LoadError& u) { return u.text() == e.text(); }))
      unique.push_back(std::move(e));
  return unique;
}

}  // namespace fo
