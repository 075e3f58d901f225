/*
 * Builds live objects from parsed scene and template data, collecting errors and carrying on past
 * them where it can. buildObject() and buildTemplate() call each other down the tree, and
 * readComponent() fills fields on the way. References to objects are queued by deferObject() and
 * looked up in resolve(), which must run after the whole tree is built because a path may name an
 * object that comes later. Stacks of open files and templates and a current base give each error
 * its file and each reference its starting point. checkNeeds() comes last, when references are
 * set.
 */
#include "platform/engine/scene_loader.h"

#include <algorithm>
#include <set>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/needs.h"

namespace fo {
namespace {
bool readVec3(const DataView& v, Vec3& out) {
  if (!v.isArray() || v.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!v[i].isNumber()) return false;
    out[static_cast<int>(i)] = static_cast<float>(v[i].asNumber());
  }
  return true;
}

const std::set<std::string>& objectKeys() {
  static const std::set<std::string> keys = {"name", "tag", "layer", "active", "keepOnLoad",
                                             "position", "rotation", "scale", "components",
                                             "children", "template", "set"};
  return keys;
}
}  // namespace

// This first entry stays at the bottom for the loader's whole life: checkNeeds() takes it as the
// outer file, while error() names the one on top.
FileLoader::FileLoader(Engine& engine, SceneManager& scenes, std::string file)
    : engine_(engine), scenes_(scenes) {
  fileStack_.push_back(std::move(file));
}

void FileLoader::error(const DataView& at, std::string reason) {
  errors.push_back({fileStack_.back(), at.path(), std::move(reason)});
}

TemplatePtr FileLoader::findTemplate(const DataView& at, const std::string& name) {
  std::string why;
  TemplatePtr t = scenes_.findTemplate(name, &why);
  if (!t) error(at, why);
  return t;
}

// Keeps what will have changed by the time resolve() runs: the file, the base and the number of
// writes to the field so far. A reference with no current field gets stamp 0 and is not checked
// for overwriting.
void FileLoader::deferObject(const DataView& at, bool required, std::function<bool(Object*)> assign,
                             std::string expected) {
  deferred_.push_back({at, fileStack_.back(), required, std::move(assign), std::move(expected),
                       ObjectRef(base_), baseIsScene_, currentField_,
                       currentField_.first ? fieldWrites_[currentField_] : 0});
}

Object* FileLoader::buildTemplate(const Template& t, Object* parent) {
  // Comparing addresses is enough, since findTemplate() hands out one object per name. Without
  // this check a template that contains itself would nest until the depth limit.
  for (const Template* open : templateStack_)
    if (open == &t) {
      error(t.root(), "template \"" + t.name() + "\" contains itself");
      return nullptr;
    }
  templateStack_.push_back(&t);
  fileStack_.push_back(t.doc().file());
  Object* saveBase = base_;
  const bool saveScene = baseIsScene_;
  // The template's own references start at its root, made first below.
  base_ = nullptr;
  baseIsScene_ = false;
  Object* o = buildObject(t.root(), parent);
  base_ = saveBase;
  baseIsScene_ = saveScene;
  fileStack_.pop_back();
  templateStack_.pop_back();
  return o;
}

Object* FileLoader::buildObject(const DataView& v, Object* parent) {
  // Children and templates within templates nest objects; past the limit a
  // file is damaged or hostile, and building on would exhaust the stack.
  int depth = 0;
  for (const Object* p = parent; p; p = p->parent()) ++depth;
  if (depth >= kMaxObjectDepth) {
    error(v, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    return nullptr;
  }
  if (!v.isObject()) {
    error(v, std::string("expected an object, found ") + v.typeName());
    return nullptr;
  }
  for (const std::string& k : v.keys())
    if (!objectKeys().count(k)) error(v[k], "unknown object key \"" + k + "\"");

  Object* o = nullptr;
  if (DataView tv = v["template"]; tv.present()) {
    if (!tv.isString()) {
      error(tv, "expected a template name");
      return nullptr;
    }
    TemplatePtr t = findTemplate(tv, tv.asString());
    if (!t) return nullptr;
    o = buildTemplate(*t, parent);
    if (!o) return nullptr;
  } else {
    if (v["set"].present()) error(v["set"], "\"set\" needs a \"template\"");
    o = &engine_.createObject("Object", parent);
    built.push_back(o);
  }
  if (!base_ && !baseIsScene_) base_ = o;  // the root of a template file
  applyObjectSettings(*o, v);

  if (DataView comps = v["components"]; comps.present()) {
    if (!comps.isArray()) error(comps, "expected a list of components");
    for (size_t i = 0; i < comps.size(); ++i) readComponent(*o, comps[i]);
  }
  // Runs before the instance's own "children" are built, so a "set" path reaches the template's
  // children but not those listed beside it.
  if (DataView set = v["set"]; set.present()) applyOverrides(*o, set);
  if (DataView kids = v["children"]; kids.present()) {
    if (!kids.isArray()) error(kids, "expected a list of objects");
    for (size_t i = 0; i < kids.size(); ++i) buildObject(kids[i], o);
    checkUniqueNames(kids);
  }
  return o;
}

// Only keys that are present are applied, and a bad value is reported and leaves the setting as it
// was; an instance thus keeps its template's name, tag and place unless it gives its own.
void FileLoader::applyObjectSettings(Object& o, const DataView& v) {
  if (DataView n = v["name"]; n.present()) {
    if (n.isString() && !n.asString().empty()) o.setName(n.asString());
    else error(n, "expected a non-empty name");
  } else if (!v["template"].present()) {
    error(v, "object has no \"name\"");
  }
  if (DataView t = v["tag"]; t.present()) {
    if (t.isString()) o.tag = t.asString();
    else error(t, "expected a tag string");
  }
  if (DataView l = v["layer"]; l.present()) {
    if (l.isInteger() && l.asInt() >= 0 && l.asInt() <= 31) o.layer = static_cast<int>(l.asInt());
    else error(l, "expected a layer from 0 to 31");
  }
  if (DataView a = v["active"]; a.present()) {
    if (a.isBool()) o.setActive(a.asBool());
    else error(a, "expected true or false");
  }
  if (DataView k = v["keepOnLoad"]; k.present()) {
    if (!k.isBool()) error(k, "expected true or false");
    else if (k.asBool()) engine_.keepOnLoad(&o);
  }
  Vec3 vec;
  if (DataView p = v["position"]; p.present()) {
    if (readVec3(p, vec)) o.transform().setLocalPosition(vec);
    else error(p, "expected [x, y, z]");
  }
  if (DataView r = v["rotation"]; r.present()) {
    if (readVec3(r, vec)) o.transform().setLocalRotation(math::fromEuler(vec));
    else error(r, "expected [pitch, yaw, roll] in degrees");
  }
  if (DataView s = v["scale"]; s.present()) {
    if (readVec3(s, vec)) o.transform().setLocalScale(vec);
    else error(s, "expected [x, y, z]");
  }
}

void FileLoader::readComponent(Object& o, const DataView& v) {
  if (!v.isObject()) return error(v, std::string("expected a component, found ") + v.typeName());
  DataView tv = v["type"];
  if (!tv.isString()) return error(v, "component has no \"type\"");
  const TypeInfo* type = ComponentRegistry::find(tv.asString());
  if (!type) return error(tv, "unknown component \"" + tv.asString() + "\"");
  if (!type->create) return error(tv, "component \"" + tv.asString() + "\" cannot be made from data");
  Component* c = o.addComponent(*type);
  // Remembered for resolve() and checkNeeds(), together with the file that declared it, as the
  // file stack will have moved on by then.
  declared_.push_back({Ref<Component>(c), fileStack_.back(), v});
  if (DataView e = v["enabled"]; e.present()) {
    if (e.isBool()) c->setEnabled(e.asBool());
    else error(e, "expected true or false");
  }
  readFields(*c, v, true);
}

// skipReserved is true for a component's own entry, where readComponent() deals with "type" and
// "enabled". In a "set" block they count as field names like any other key.
void FileLoader::readFields(Component& c, const DataView& v, bool skipReserved) {
  for (const std::string& key : v.keys()) {
    if (skipReserved && (key == "type" || key == "enabled")) continue;
    const FieldInfo* f = c.type().findField(key);
    if (!f) {
      error(v[key], "unknown field \"" + key + "\" on " + c.type().name);
      continue;
    }
    // Set around read() so that a reference deferred from it is tied to this field. The count goes
    // up first: a template's write gets stamp 1, an instance's "set" makes the count 2, and
    // resolve() then drops the first reference.
    currentField_ = {&c, f};
    ++fieldWrites_[currentField_];
    // The last write decides: a null in "set" takes back a value the template gave.
    if (f->required) assigned_[currentField_] = !v[key].isNull();
    f->read(c, v[key], *this);
    currentField_ = {nullptr, nullptr};
  }
}

void FileLoader::applyOverrides(Object& o, const DataView& set) {
  if (!set.isObject()) return error(set, "expected {\"Type\" or \"Child/Path:Type\": {fields}}");
  for (const std::string& key : set.keys()) {
    // Splits at the last colon: "Turret/Gun:Door" gives the path "Turret/Gun" and the type "Door",
    // while a plain "Door" means the instance's root.
    const size_t colon = key.rfind(':');
    const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
    const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    Object* target = path.empty() ? &o : o.find(path);
    if (!target) {
      error(set[key], "no child \"" + path + "\" in this instance");
      continue;
    }
    Component* c = nullptr;
    for (const auto& comp : target->components())
      if (comp->type().name == typeName) {
        c = comp.get();
        break;
      }
    if (!c) {
      error(set[key], "no " + typeName + " component on " + target->path());
      continue;
    }
    readFields(*c, set[key], false);
  }
}

void FileLoader::checkUniqueNames(const DataView& list) {
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    DataView n = list[i]["name"];
    if (!n.isString()) continue;
    if (!seen.insert(n.asString()).second)
      error(n, "duplicate name \"" + n.asString() + "\" among siblings");
  }
}

// A leading slash, a scene base or a missing base sends the search to the engine, with the slash
// cut off; otherwise "." and plain paths start at the base object. An empty path finds nothing.
Object* FileLoader::resolvePath(const std::string& path, Object* base, bool baseIsScene) const {
  if (path.empty()) return nullptr;
  if (path[0] == '/') return engine_.findByName(path.substr(1), true);
  if (baseIsScene || !base) return engine_.findByName(path, true);
  if (path == ".") return base;
  return base->find(path);
}

void FileLoader::resolve(bool requireAll) {
  for (Deferred& d : deferred_) {
    if (d.field.first && fieldWrites_[d.field] != d.stamp) continue;  // overwritten later
    const std::string path = d.at.asString();
    // Noted even when the lookup then fails, because it is the dependence on the scene that stops
    // prototypeFor() from keeping a copy.
    if (path.empty() || path[0] == '/' || d.baseIsScene || !d.base) reachedOutside = true;
    Object* target = resolvePath(path, d.base.get(), d.baseIsScene);
    if (!target) {
      errors.push_back({d.file, d.at.path(), log::concat("no object at \"", path, "\"")});
      continue;
    }
    if (!d.assign(target))
      errors.push_back({d.file, d.at.path(), log::concat("\"", path, "\" has no ", d.expected)});
  }
  deferred_.clear();
  if (!requireAll) return;
  for (const DeclaredComponent& dc : declared_) {
    Component* c = dc.component.get();
    if (!c) continue;
    for (const FieldInfo& f : c->type().fields) {
      if (!f.required) continue;
      // assigned_ tells that a non-null value was written, not that its path was found; a dangling
      // path has been reported above and is not reported again here.
      auto it = assigned_.find({c, &f});
      if (it == assigned_.end() || !it->second)
        errors.push_back({dc.file, dc.at.path(), "missing required reference \"" + f.name + "\" on " +
                                                     c->type().name + " of " + c->object().path()});
    }
  }
}

void FileLoader::checkNeeds(bool wholeScene) {
  const std::string& top = fileStack_.front();
  for (const DeclaredComponent& dc : declared_) {
    const Component* c = dc.component.get();
    if (!c) continue;
    // The needs are asked for twice: one that is absent from this narrower list is unmet only in
    // the whole scene, and for a component declared in a template the message then names the outer
    // file.
    const std::vector<std::string> own = unmetNeeds(*c, false);
    for (const std::string& unmet : unmetNeeds(*c, wholeScene)) {
      // A template's component let down by the scene it stands in: say which.
      const bool scenes = std::find(own.begin(), own.end(), unmet) == own.end() && dc.file != top;
      errors.push_back({dc.file, dc.at.path(),
                        c->type().name + " of " + c->object().path() + (scenes ? " in " + top : "") + " " + unmet});
    }
  }
}

}  // namespace fo
