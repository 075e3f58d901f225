/*
 * Tests derive from the fixture, place objects with its helpers, advance time with steps() and
 * then query the physics system or the transforms. Nothing advances by itself: an object is only
 * set up until a test runs a frame.
 */
#pragma once
// A physics world on a fresh engine, stepped at 1/60 s, and helpers that
// build the few objects a test needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain_collider.h"
#include "platform/terrain/terrain.h"
#include "support/log_catcher.h"

namespace fo::test {

// A script that moves its object by `step` every frame.
class Slider : public Component {
 public:
  // Metres per frame, not per second, so the speed depends on how many frames are run.
  Vec3 step{0, 0, 0};
  static void describe(TypeBuilder<Slider>& t) { t.name("Slider"); }
  void onTick() override { transform().translate(step, true); }
};

class PhysicsTest : public ::testing::Test {
 public:
  PhysicsTest() { engine.setFixedStep(1.0f / 60.0f); }

  // `at` is a world position even when a parent is given. `size` goes to the collider and leaves
  // the transform's scale alone.
  Object& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, Object* parent = nullptr) {
    Object& o = engine.createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    return o;
  }
  Object& dynamicBox(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
    Object& o = box(name, at, size);
    o.addComponent<RigidBody>();
    return o;
  }
  // A flat square of ground from explicit heights (height(x, z) in metres).
  template <class Height>
  Object& ground(Height height, float size = 40, int resolution = 41, Vec3 at = {0, 0, 0}) {
    Object& o = engine.createObject("Ground");
    o.transform().setPosition(at);
    Terrain& t = o.addComponent<Terrain>();
    t.sizeX = t.sizeZ = size;
    // Rows run along z. With the defaults, samples 0, 20 and 40 lie at -20, 0 and 20 m from the
    // centre. `resolution` must be at least 2, or the spacing divides by zero.
    std::vector<float> h(static_cast<size_t>(resolution) * resolution);
    for (int z = 0; z < resolution; ++z)
      for (int x = 0; x < resolution; ++x)
        h[static_cast<size_t>(z) * resolution + x] =
            height(-size / 2 + x * size / (resolution - 1), -size / 2 + z * size / (resolution - 1));
    t.setSamples(resolution, std::move(h));
    o.addComponent<TerrainCollider>();
    return o;
  }
  Object& flatGround(float y = 0) {
    return ground([y](float, float) { return y; });
  }
  void steps(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  bool down(Vec3 from, RayHit& hit, uint32_t mask = physics::kDefaultMask) {
    return physics.raycast(from, {0, -1, 0}, hit, physics::kInfinity, mask);
  }

  // Must stay ahead of `physics`, which is built from it and destroyed before it.
  Engine engine;
  PhysicsSystem physics{engine};
};


}  // namespace fo::test
