#pragma once
// Camera-facing particles simulated on the CPU in game time: muzzle flashes,
// blood, explosions, pickup sparkles. Particles live in world space, so a
// moving emitter leaves its trail behind.
#include <cstdint>
#include <vector>

#include "platform/engine/type_info.h"

namespace fo {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;       // seconds
  float lifetime = 1;  // seconds, > 0
};

class ParticleSystem : public Component {
 public:
  bool playOnEnable = true;
  bool looping = true;
  float duration = 1;       // seconds of emission per play, > 0
  float emissionRate = 10;  // particles per second while playing, >= 0
  int burst = 0;            // particles emitted at once when play starts
                            // (burst and rate: the graphics quality's share of them)
  float lifetime = 1;       // seconds a particle lives, > 0
  float startSpeed = 5;     // metres per second along the emitter's forward cone
  float spread = 25;        // half-angle of the emission cone, degrees, 0..180
  float startSize = 0.2f;   // metres across
  float endSize = 0.2f;     // metres across at the end of its life
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float gravity = 0;        // multiples of 9.81 m/s^2, downwards
  int maxParticles = 200;   // older particles are never dropped; new ones wait

  static void describe(TypeBuilder<ParticleSystem>& t);
  void onEnable() override;
  void onDisable() override;
  ~ParticleSystem() override;

  // Starts (or restarts) emission; particles already out carry on.
  void play();
  // Ends emission; particles already out live out their lifetime.
  void stop();
  // Emits `count` particles now, playing or not.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  // True while playing or while particles are still out.
  bool isAlive() const { return playing_ || !particles_.empty(); }

  // Advances by `dt` game seconds (the renderer calls it once a frame).
  void simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  Color colorAt(const Particle& p) const;
  float sizeAt(const Particle& p) const;

 private:
  template <class> friend class LiveList;
  float random01();

  int liveIndex_ = -1;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;      // seconds since play()
  float emitCarry_ = 0;     // fraction of a particle owed from earlier frames
  uint32_t rng_ = 0x9e3779b9u;  // its own generator: effects leave the game's random sequence alone
};

}  // namespace fo
