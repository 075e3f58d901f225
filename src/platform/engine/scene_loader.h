#pragma once
// Builds objects from data. One loader per file load: it collects errors,
// queues references until every object of the file exists, then resolves them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_info.h"

namespace fo {

class FileLoader final : public ReadContext {
 public:
  FileLoader(Engine& engine, SceneManager& scenes, std::string file);

  // Objects below the world root at most; deeper data is refused.
  static constexpr int kMaxObjectDepth = 64;

  // Builds one object (and its children) from `v` under `parent`.
  Object* buildObject(const DataView& v, Object* parent);
  // Builds a template's tree; its own references start at its root.
  Object* buildTemplate(const Template& t, Object* parent);
  // Reports a sibling name that occurs twice among `siblingData`.
  void checkUniqueNames(const DataView& list);
  // Resolves queued references; with requireAll, reports required
  // references that nothing assigned.
  void resolve(bool requireAll);
  // Reports every declared need (see needs.h) that the built objects leave
  // unmet; `wholeScene` when the file is a scene, so parents and the scene
  // count too.
  void checkNeeds(bool wholeScene);

  std::vector<LoadError> errors;
  std::vector<Object*> built;  // every object made, in creation order
  // A reference was looked up in the scene (a path from its roots), not
  // inside what this loader built.
  bool reachedOutside = false;

  // ReadContext
  void error(const DataView& at, std::string reason) override;
  void deferObject(const DataView& at, bool required, std::function<bool(Object*)> assign,
                   std::string expected) override;
  TemplatePtr findTemplate(const DataView& at, const std::string& name) override;

 private:
  struct Deferred {
    DataView at;
    std::string file;
    bool required;
    std::function<bool(Object*)> assign;
    std::string expected;
    ObjectRef base;
    bool baseIsScene;
    std::pair<Component*, const FieldInfo*> field;
    int stamp;
  };
  struct DeclaredComponent {
    Ref<Component> component;
    std::string file;
    DataView at;
  };
  void readComponent(Object& o, const DataView& v);
  void readFields(Component& c, const DataView& v, bool skipReserved);
  void applyObjectSettings(Object& o, const DataView& v);
  void applyOverrides(Object& o, const DataView& set);
  Object* resolvePath(const std::string& path, Object* base, bool baseIsScene) const;

  Engine& engine_;
  SceneManager& scenes_;
  std::vector<std::string> fileStack_;
  std::vector<const Template*> templateStack_;  // templates being built, to catch cycles
  Object* base_ = nullptr;
  bool baseIsScene_ = true;
  std::pair<Component*, const FieldInfo*> currentField_{nullptr, nullptr};
  std::map<std::pair<Component*, const FieldInfo*>, int> fieldWrites_;
  std::map<std::pair<Component*, const FieldInfo*>, bool> assigned_;
  std::vector<Deferred> deferred_;
  std::vector<DeclaredComponent> declared_;
};

}  // namespace fo
