// Copies of object trees, for templates instantiated many times: a copy is
// made from a tree already built (names, tags, layers, active flags, poses,
// components with every described field) instead of reading the data again.
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"

namespace fo {

namespace {

// The objects of the copy, made parents first as the loader makes them;
// their fields wait until every object and component of the copy exists.
Object& copyObjects(Engine& engine, const Object& original, Object* parent, CloneMap& map) {
  Object& copy = engine.createObject(original.name(), parent);
  map.objects[&original] = &copy;
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.setActive(original.activeSelf());
  const Transform& from = original.transform();
  Transform& to = copy.transform();
  to.setLocalPosition(from.localPosition());
  to.setLocalRotation(from.localRotation());
  to.setLocalScale(from.localScale());
  for (const auto& c : original.components()) {
    Component* made = copy.addComponent(c->type());
    if (!made) continue;
    if (!c->enabled()) made->setEnabled(false);
    map.components[c.get()] = made;
  }
  for (const Object* child : original.children()) copyObjects(engine, *child, &copy, map);
  return copy;
}

}  // namespace

Object& Engine::clone(const Object& original, Object* parent, CloneMap& map) {
  Object& root = copyObjects(*this, original, parent, map);
  for (const auto& [from, to] : map.components)
    for (const FieldInfo& f : from->type().fields) f.copy(*to, *from, map);
  for (const auto& [from, to] : map.objects)
    if (from->keepOnLoad_) keepOnLoad(to);
  return root;
}

std::vector<std::unique_ptr<Object>> Engine::detach(Object& root) {
  std::vector<std::unique_ptr<Object>> out;
  if (root.parent_) std::erase(root.parent_->children_, &root);
  else std::erase(roots_, &root);
  root.parent_ = nullptr;
  std::vector<Object*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Object* c : tree[i]->children_) tree.push_back(c);
  for (Object* o : tree) {
    // Out of every scene: what looks for live objects (a map of enemies
    // made, say) passes it over. Nothing in it was live, so nobody is told.
    o->activeInHierarchy_ = false;
    const size_t idx = o->index_;
    if (idx != objects_.size() - 1) {
      std::swap(objects_[idx], objects_.back());
      objects_[idx]->index_ = idx;
    }
    out.push_back(std::move(objects_.back()));
    objects_.pop_back();
  }
  return out;
}

}  // namespace fo
