// Every shipped template: an instance copied from the prototype is the tree
// the loader reads from the data, object for object and field for field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/modules.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_loader.h"
#include "platform/engine/type_info.h"

namespace fo::test {
namespace {

// Pairs `read`'s tree with `copy`'s, objects and components in order.
void pairUp(const Object& read, Object& copy, CloneMap& map) {
  map.objects[&read] = &copy;
  for (size_t i = 0; i < read.components().size() && i < copy.components().size(); ++i)
    map.components[read.components()[i].get()] = copy.components()[i].get();
  for (size_t i = 0; i < read.childCount() && i < copy.childCount(); ++i) pairUp(*read.child(i), *copy.child(i), map);
}

void expectSame(const Object& read, const Object& copy, const CloneMap& map) {
  const std::string at = read.path();
  EXPECT_EQ(copy.name(), read.name()) << at;
  EXPECT_EQ(copy.tag, read.tag) << at;
  EXPECT_EQ(copy.layer, read.layer) << at;
  EXPECT_EQ(copy.activeSelf(), read.activeSelf()) << at;
  EXPECT_EQ(copy.transform().localPosition(), read.transform().localPosition()) << at;
  EXPECT_EQ(copy.transform().localRotation(), read.transform().localRotation()) << at;
  EXPECT_EQ(copy.transform().localScale(), read.transform().localScale()) << at;
  ASSERT_EQ(copy.components().size(), read.components().size()) << at;
  for (size_t i = 0; i < read.components().size(); ++i) {
    const Component& r = *read.components()[i];
    const Component& c = *copy.components()[i];
    ASSERT_EQ(&c.type(), &r.type()) << at;
    EXPECT_EQ(c.enabled(), r.enabled()) << at << " " << r.type().name;
    for (const FieldInfo& f : r.type().fields) EXPECT_TRUE(f.same(r, c, map)) << at << " " << r.type().name << "." << f.name;
  }
  ASSERT_EQ(copy.childCount(), read.childCount()) << at;
  for (size_t i = 0; i < read.childCount(); ++i) expectSame(*read.child(i), *copy.child(i), map);
}

TEST(ShippedTemplates, ACopiedInstanceIsTheTreeTheDataMakes) {
  app::registerAllComponents();
  Engine engine;
  SceneManager& scenes = engine.scenes();
  scenes.setContentDir(FO_CONTENT_DIR);
  scenes.holdCallbacks();  // compare the trees as built, before anything runs
  std::vector<std::string> readAnew;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(FO_CONTENT_DIR) + "/templates")) {
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    std::string why;
    auto t = scenes.findTemplate(name, &why);
    ASSERT_TRUE(t) << why;
    const Object* proto = scenes.prototypeOf(*t);
    if (!proto) {
      readAnew.push_back(name);
      continue;
    }
    // Out of the scene: what walks every enemy made (the mini map) passes it over.
    EXPECT_FALSE(proto->activeInHierarchy());
    FileLoader loader(engine, scenes, t->doc().file());
    Object* read = loader.buildTemplate(*t, nullptr);
    loader.resolve(/*requireAll=*/false);
    ASSERT_TRUE(read && loader.errors.empty());
    // Placed as an instance is placed.
    const Vec3 at{1, 2, 3};
    const Quat turned = math::fromEuler({0, 90, 0});
    read->transform().setPosition(at);
    read->transform().setRotation(turned);
    Object* copy = engine.instantiate(*t, at, turned);
    ASSERT_TRUE(copy);
    CloneMap map;
    pairUp(*read, *copy, map);
    expectSame(*read, *copy, map);
  }
  // What soldiers fire and drop, many times a fight, is copied.
  for (const char* hot : {"enemy_bullet", "enemy_shell", "gun_shell", "gun_tracer", "gun_impact_dust", "drop_ammo"})
    EXPECT_EQ(std::find(readAnew.begin(), readAnew.end(), hot), readAnew.end()) << hot << " is read anew each time";
}

}  // namespace
}  // namespace fo::test
