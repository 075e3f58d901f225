/*
 * Keeps an emitter's particles in one vector, which simulate ages, moves and prunes before adding
 * the frame's new ones. Bursts, steady emission and direct calls all spawn through emit, which
 * holds to maxParticles. Colour and size are not stored per particle: colorAt and sizeAt derive
 * them from age over lifetime. Enabling and disabling put the component on and off the live list.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/live_list.h"
#include "platform/render/render_quality.h"

namespace fo {
namespace {
constexpr float kGravity = 9.81f;

Color lerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.name("ParticleSystem")
      .field("playOnEnable", &ParticleSystem::playOnEnable)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("burst", &ParticleSystem::burst)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("spread", &ParticleSystem::spread)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("gravity", &ParticleSystem::gravity)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop)
      .op("Emit", &ParticleSystem::emit);
}

void ParticleSystem::onEnable() {
  LiveList<ParticleSystem>::add(this);
  if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
  LiveList<ParticleSystem>::remove(this);
  playing_ = false;
  particles_.clear();
}

// Covers destruction without a prior onDisable, which would leave a dangling pointer in the list.
ParticleSystem::~ParticleSystem() { LiveList<ParticleSystem>::remove(this); }

void ParticleSystem::play() {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  // A positive burst asks for at least one particle: 3 at a share of 0.1 rounds to 0 and becomes
  // 1.
  emit(burst > 0 ? std::max(1, static_cast<int>(std::lround(burst * RenderQuality::current.particleShare))) : 0);
}

void ParticleSystem::stop() { playing_ = false; }

float ParticleSystem::random01() {
  // xorshift32: small, fast and good enough for scattering sparks.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::emit(int count) {
  const Transform& tr = transform();
  const Vec3 origin = tr.position();
  const Quat rot = tr.rotation();
  // A spread of 0 gives 1, a straight line; 180 gives -1, the whole sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < std::min(count, room); ++i) {
    // Uniform over the spherical cap around local +z.
    const float cosT = 1 - random01() * (1 - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    const float phi = random01() * 2 * math::kPi;
    const Vec3 dir{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    // The floor on lifetime keeps the divisions in colorAt and sizeAt off zero.
    particles_.push_back({origin, rot * dir * startSpeed, 0, std::max(lifetime, 1e-3f)});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  const Vec3 fall{0, -gravity * kGravity * dt, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += fall;
    p.position += p.velocity * dt;
  }
  // Pruning before emission frees room under maxParticles for this frame's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  playTime_ += dt;
  const float span = std::max(duration, 1e-3f);
  // With a duration of 1, a 0.1 s step ending at 1.05 emits for only 0.05 s.
  if (!looping && playTime_ >= span) {
    // Emit up to the end of the duration, then stop.
    dt -= playTime_ - span;
    playing_ = false;
  }
  // At 10 a second and full share, a 0.25 s step owes 2.5: two go out and 0.5 carries over.
  // Shortening duration mid-play can make the trimmed dt negative, hence its clamp.
  emitCarry_ += std::max(emissionRate * RenderQuality::current.particleShare, 0.0f) * std::max(dt, 0.0f);
  const int whole = static_cast<int>(emitCarry_);
  emitCarry_ -= static_cast<float>(whole);
  emit(whole);
}

Color ParticleSystem::colorAt(const Particle& p) const {
  return lerpColor(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::sizeAt(const Particle& p) const {
  return startSize + (endSize - startSize) * std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
}

}  // namespace fo
