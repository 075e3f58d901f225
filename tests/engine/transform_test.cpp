// Kept world poses: a change anywhere above a transform shows in its world
// pose at the next reading, exactly as composing through the parents gives,
// and its stamps tell what changed.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/engine.h"

namespace fo {
namespace {

Mat4 localMatrix(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

// The world pose composed afresh from the local values up the parents.
struct Fresh {
  Mat4 world;
  Vec3 position;
  Quat rotation;
};
Fresh compose(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return {localMatrix(t), t.localPosition(), t.localRotation()};
  const Fresh above = compose(*p);
  return {above.world * localMatrix(t), Vec3(above.world * Vec4(t.localPosition(), 1.0f)),
          above.rotation * t.localRotation()};
}

TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThemAndStampWhatChanged) {
  Engine engine;
  // A holds B and D; B holds C.
  Object& a = engine.createObject("A");
  Object& b = engine.createObject("B", &a);
  Object& c = engine.createObject("C", &b);
  Object& d = engine.createObject("D", &a);
  b.transform().setLocalPosition({0, 1, 0});
  c.transform().setLocalPosition({0, 0, 2});
  d.transform().setLocalPosition({1, 0, 0});

  struct Case {
    const char* what;
    std::function<void()> change;
    bool cWorld, cLocal, dWorld;  // whose stamps change
  };
  const Case cases[] = {
      {"A moves", [&] { a.transform().setLocalPosition({3, 0, -1}); }, true, false, true},
      {"B turns", [&] { b.transform().setLocalRotation(math::fromEuler({0, 90, 0})); }, true, false, false},
      {"A scales", [&] { a.transform().setLocalScale({2, 1, 0.5f}); }, true, false, true},
      {"C moves", [&] { c.transform().setPosition({5, 5, 5}); }, true, true, false},
      {"the same value again", [&] { b.transform().setLocalRotation(b.transform().localRotation()); }, false, false,
       false},
      // Worked back through a turned and squashed parent, the world value
      // it has would come out a rounding away from its local one.
      {"C set to the world position it has", [&] { c.transform().setPosition(c.transform().position()); }, false,
       false, false},
      {"C set to the world rotation it has", [&] { c.transform().setRotation(c.transform().rotation()); }, false,
       false, false},
      {"C turned by nothing", [&] { c.transform().rotate({0, 0, 0}); }, false, false, false},
      {"C goes under D keeping its world pose", [&] { c.setParent(&d); }, true, true, false},
      {"D turns with C", [&] { d.transform().rotate({0, 0, 30}); }, true, false, true},
      {"C leaves for the root as it stands", [&] { c.setParent(nullptr, false); }, true, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const uint64_t cWorld = c.transform().worldStamp(), cLocal = c.transform().localStamp();
    const uint64_t dWorld = d.transform().worldStamp();
    (void)c.transform().position();  // kept before the change
    k.change();
    EXPECT_EQ(c.transform().worldStamp() != cWorld, k.cWorld);
    EXPECT_EQ(c.transform().localStamp() != cLocal, k.cLocal);
    EXPECT_EQ(d.transform().worldStamp() != dWorld, k.dWorld);
    for (const Object* o : {&a, &b, &c, &d}) {
      const Fresh f = compose(o->transform());
      EXPECT_EQ(o->transform().localToWorld(), f.world) << o->name();
      EXPECT_EQ(o->transform().position(), f.position) << o->name();
      EXPECT_EQ(o->transform().rotation(), f.rotation) << o->name();
    }
  }
  EXPECT_GE(Transform::now(), c.transform().worldStamp()) << "no stamp is later than the clock";
}

}  // namespace
}  // namespace fo
