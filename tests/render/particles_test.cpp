// Particle emission and lifetime in game time, run through the null
// renderer as a headless game would.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "render_support.h"

namespace fo::test {
namespace {

// Each test gets a fresh engine with the windowless renderer registered as a system, so simulation
// advances only through engine frames.
class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    registerComponentsOnce();
    renderer = createRenderer(engine, nullptr);
    engine.addSystem(renderer.get(), kRenderOrder);
  }
  // Steps whole frames of 1/60 s. Adding 0.5 before the cast rounds to the nearest count, so a
  // product just under 18 still gives 18 frames.
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.frame(1.0f / 60);
  }
  Engine engine;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(Particles, HeadlessRendererDrawsNothingButSimulates) {
  EXPECT_FALSE(renderer->drawsFrames());
  EXPECT_FALSE(renderer->writeScreenshot(tempPath("headless.png")));
  Object& o = engine.createObject("Effect");
  auto& p = o.addComponent<ParticleSystem>();  // plays on enable, 10 per second, 1 s each
  run(0.5f);
  EXPECT_NEAR(static_cast<int>(p.particles().size()), 5, 1);
  // 2.5 s in total: about 25 emitted, but those older than 1 s are gone, leaving about 10.
  run(2);
  EXPECT_NEAR(static_cast<int>(p.particles().size()), 10, 1) << "steady state: rate x lifetime";
}

TEST_F(Particles, OneShotBurstStopsAndDiesOut) {
  Object& o = engine.createObject("Flash");
  o.transform().setLocalPosition({0, 5, 0});
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  // Adding the component already started it, so it is halted until the settings below are in
  // place.
  p.stop();
  p.looping = false;
  p.duration = 0.1f;
  // With no steady emission the burst is the only source, which makes the count of 12 exact.
  p.emissionRate = 0;
  p.burst = 12;
  p.lifetime = 0.5f;
  p.startSpeed = 2;
  p.spread = 0;
  p.gravity = 1;
  p.play();
  EXPECT_EQ(p.particles().size(), 12u) << "a burst is out at once";
  // Past the 0.1 s duration but short of the 0.5 s lifetime: emission is over while all 12 still
  // fly.
  run(0.25f);
  EXPECT_FALSE(p.isPlaying()) << "a one-shot ends after its duration";
  ASSERT_EQ(p.particles().size(), 12u);
  const Particle& first = p.particles().front();
  // Speed 2 for 0.25 s carries it about 0.5 along z.
  EXPECT_GT(first.position.z, 0.3f) << "spread 0 flies straight along the emitter's forward";
  EXPECT_NEAR(first.position.x, 0, 1e-4f);
  EXPECT_LT(first.velocity.y, -1.5f) << "gravity pulls it down";
  EXPECT_TRUE(p.isAlive());
  // Now 0.55 s old, past the lifetime.
  run(0.3f);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isAlive());
}

TEST_F(Particles, EmitRespectsTheCapAndColoursFadeOverLife) {
  Object& o = engine.createObject("Blood");
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.stop();
  p.maxParticles = 20;
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 0};
  p.startSize = 0.2f;
  p.endSize = 1.0f;
  EXPECT_TRUE(o.call("Emit", 50) == 1);
  EXPECT_EQ(p.particles().size(), 20u);
  // Half of the default 1 s life, so values sit midway: size 0.2 to 1.0 gives 0.6.
  run(0.5f);
  const Particle& q = p.particles().front();
  EXPECT_NEAR(p.colorAt(q).r, 0.5f, 0.05f);
  EXPECT_NEAR(p.colorAt(q).a, 0.5f, 0.05f);
  EXPECT_NEAR(p.sizeAt(q), 0.6f, 0.05f);
  // No frame runs before the check, so deactivating must itself clear the particles.
  o.setActive(false);
  EXPECT_TRUE(p.particles().empty()) << "an effect switched off vanishes";
}

}  // namespace
}  // namespace fo::test
