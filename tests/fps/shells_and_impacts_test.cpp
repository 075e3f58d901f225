/*
 * Checks shells thrown from a gun and effects spawned on hit surfaces, both of which go away after
 * a set time. The shell fixture fills the ejector but runs no frame, so a test can still add a
 * collider and a body before the throw. The impact fixture runs its first frame itself, and its
 * tests then call spawnAt directly with a point, a normal and a tag.
 */
#include <gtest/gtest.h>

#include "fps/fps_doubles.h"
#include "fps/fps_templates.h"
#include "platform/fps/impact_effects.h"
#include "platform/fps/shell_ejector.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"

namespace fo::test {
namespace {

// What the gun does with a new shell: a shell and its mesh under the gun,
// the ejector's fields filled in the same frame.
struct ShellFixture {
  Engine engine;
  PhysicsSystem physics{engine};
  Object& gun = engine.createObject("Gun");
  Object& shell = engine.createObject("Shell", &gun);
  Object& mesh = engine.createObject("ShellMesh", &gun);
  ShellEjector& ejector = shell.addComponent<ShellEjector>();

  ShellFixture() {
    gun.transform().setLocalPosition({0, 10, 0});
    ejector.shellMesh = &mesh;
    ejector.gunObj = &gun;
    ejector.velocity = {1, 2, 0};
    ejector.shellDuration = 2;
  }
};

TEST(ShellEjector, FliesSpinsCarriesItsMeshAndGoesAfterItsDuration) {
  ShellFixture f;
  f.engine.frame(kDt);
  EXPECT_EQ(f.shell.parent(), nullptr) << "thrown shells leave the gun";
  const Quat start = f.shell.transform().rotation();
  f.gun.transform().setLocalPosition({50, 10, 0});  // the gun moves on; the shell does not follow
  seconds(f.engine, 0.5f);
  const Vec3 at = f.shell.transform().position();
  EXPECT_NEAR(at.x, 0.5f, 0.05f);
  // Without gravity the shell would be at 10 + 2 * 0.5 = 11, so it must have dropped more than 1
  // m.
  EXPECT_LT(at.y, 10 + 2 * 0.5f - 1) << "gravity pulls it down";
  EXPECT_GT(math::angleBetween(start, f.shell.transform().rotation()), 10) << "it spins";
  EXPECT_EQ(f.mesh.transform().position(), at);

  // The plain references in the fixture cannot tell that their objects are gone; an ObjectRef
  // turns false then. About 1.9 s have passed at the first check and 2.1 s at the second, either
  // side of the duration of 2.
  ObjectRef shell = &f.shell, mesh = &f.mesh;
  seconds(f.engine, 1.4f);
  EXPECT_TRUE(shell);
  seconds(f.engine, 0.2f);
  EXPECT_FALSE(shell);
  EXPECT_FALSE(mesh);
}

TEST(ShellEjector, GivesAPhysicalShellItsVelocityAndSpin) {
  ShellFixture f;
  // With gravity off the body keeps its launch velocity: x = 1 * 0.5 and y = 10 + 2 * 0.5 = 11.
  f.physics.setGravity({0, 0, 0});
  f.shell.addComponent<BoxCollider>().size = {0.02f, 0.05f, 0.02f};
  RigidBody& body = f.shell.addComponent<RigidBody>();
  body.mass = 0.02f;
  f.ejector.shellRigidbody = &body;
  f.engine.frame(kDt);
  seconds(f.engine, 0.5f);
  EXPECT_NEAR(f.shell.transform().position().x, 0.5f, 0.05f);
  EXPECT_NEAR(f.shell.transform().position().y, 11, 0.05f);
  EXPECT_GT(glm::length(body.angularVelocity()), 1);
}

struct ImpactFixture {
  Engine engine;
  ImpactEffects& impacts = engine.createObject("Player").addComponent<ImpactEffects>();
  ImpactFixture() {
    // The two lists go together by position: Metal takes the first template, Wood the second.
    impacts.surfaceTags = {"Metal", "Wood"};
    impacts.effects = {inlineTemplate("sparks", R"({"name": "Sparks"})"),
                       inlineTemplate("splinters", R"({"name": "Splinters"})")};
    impacts.lifetime = 1;
    engine.frame(kDt);
  }
};

TEST(ImpactEffects, PicksTheTemplateOfTheSurfaceTag) {
  ImpactFixture f;
  struct Case {
    const char* tag;
    const char* spawned;  // nullptr: nothing
  };
  const Case cases[] = {{"Wood", "Splinters"}, {"Metal", "Sparks"}, {"Glass", nullptr}};
  for (const Case& c : cases) {
    // A tag outside the list returns null as long as no default is set.
    Object* o = f.impacts.spawnAt({0, 0, 0}, {0, 1, 0}, c.tag);
    EXPECT_EQ(o ? o->name() : "nothing", c.spawned ? c.spawned : "nothing") << c.tag;
  }
  f.impacts.defaultEffect = inlineTemplate("dust", R"({"name": "Dust"})");
  Object* dust = f.impacts.spawnAt({0, 0, 0}, {0, 1, 0}, "Glass");
  ASSERT_TRUE(dust);
  EXPECT_EQ(dust->name(), "Dust") << "any other tag takes the default";
}

TEST(ImpactEffects, SitsOnTheSurfaceFacingOutAndGoesAfterItsLifetime) {
  ImpactFixture f;
  Object* o = f.impacts.spawnAt({1, 2, 3}, {-2, 0, 0}, "Metal");
  ASSERT_TRUE(o);
  const Vec3 p = o->transform().position();
  // The normal has length 2, yet the point moves out by one surfaceOffset, so the length of the
  // normal must not count.
  EXPECT_NEAR(glm::distance(p, Vec3(1 - f.impacts.surfaceOffset, 2, 3)), 0, 1e-5f);
  EXPECT_NEAR(glm::dot(o->transform().forward(), Vec3(-1, 0, 0)), 1, 1e-5f);
  ObjectRef ref = o;
  seconds(f.engine, 0.9f);
  EXPECT_TRUE(ref);
  seconds(f.engine, 0.2f);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace fo::test
