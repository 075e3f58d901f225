#include "tools/bot/tactics.h"

#include <algorithm>
#include <cmath>

#include "game/setpieces/vehicles.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"

namespace fo::bot {

namespace {
constexpr float kKeepTarget = 2.5f;     // another enemy must threaten this much more to take over
constexpr float kCoverStep = 4.5f;      // metres to the spots the bot weighs
constexpr int kCoverDirections = 12;
constexpr float kCrowded = 20;          // metres within which two soldiers outgun the player
constexpr float kHurtFast = 6;          // hit points a second lost that mean "get out"
constexpr float kHurtBelow = 90;        // hit points under which losing them fast counts
constexpr float kEyeHeight = 1.5f;      // of an enemy, above its root

bool blocked(PhysicsSystem& world, Vec3 a, Vec3 b, const Object* ignore) {
  const Vec3 d = b - a;
  const float len = glm::length(d);
  RayHit h;
  return len > 0.01f && world.raycast(a, d / len, h, len, physics::kDefaultMask, ignore);
}
bool belongsTo(const Object* o, const Object* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Something other than the enemy and the player himself stands between
// the enemy's eye and `at`: the player's own body is not cover.
bool hiddenFrom(PhysicsSystem& world, Vec3 eye, Vec3 at, const Object* enemy, const Object* self) {
  Vec3 from = eye;
  for (int pass = 0; pass < 2; ++pass) {
    const Vec3 d = at - from;
    const float len = glm::length(d) - 0.3f;
    RayHit h;
    if (len <= 0 || !world.raycast(from, glm::normalize(d), h, len, physics::kDefaultMask, enemy)) return false;
    if (!belongsTo(h.object, self)) return true;
    from = h.point + glm::normalize(d) * 1.0f;  // past the player's capsule
  }
  return false;
}
}  // namespace

float threatOf(const Seen& s) {
  const float reach = s.zombie ? kZombieReach * 3 : s.vehicle ? game::ArmedVehicle::kRange : kSoldierFireRange;
  const float near = 1.0f / std::max(s.distance, 1.0f);
  return s.visible && s.distance <= reach ? 10 + near : near;
}

const Seen* pickTarget(const std::vector<Seen>& seen, const Object* current) {
  const Seen* best = nullptr;
  const Seen* kept = nullptr;
  for (const Seen& s : seen) {
    if (s.dead || !s.visible) continue;
    if (s.root == current) kept = &s;
    if (!best || threatOf(s) > threatOf(*best)) best = &s;
  }
  if (kept && best && threatOf(*best) < kKeepTarget * threatOf(*kept)) return kept;
  return best;
}

bool outgunned(const std::vector<Seen>& seen, float hitPoints, float hpLostPerSecond, bool farFire) {
  const float reach = farFire ? kSniperFireRange + 1 : kCrowded;
  int near = 0;
  for (const Seen& s : seen)
    if (!s.dead && s.visible && s.distance < (s.zombie ? kZombieReach * 1.5f : reach)) ++near;
  return near >= 2 || (hpLostPerSecond > kHurtFast && hitPoints < kHurtBelow);
}

Vec3 coverFrom(PhysicsSystem& world, Vec3 from, const std::vector<Seen>& seen, const Object* self, bool farFire) {
  const bool backOff = !farFire;
  auto exposure = [&](Vec3 at) {
    float e = 0;
    for (const Seen& s : seen) {
      if (s.dead || !s.visible) continue;
      const Vec3 eye = s.root->transform().position() + Vec3{0, kEyeHeight, 0};
      // Hidden from an enemy when something other than the enemy stands in
      // between; its own body is skipped.
      const float len = glm::length(at - eye);
      e += hiddenFrom(world, eye, at, s.root, self) ? 0 : 1.0f + (backOff ? 10.0f / std::max(len, 1.0f) : 0.0f);
    }
    // Against fire from afar the best spot shows him one enemy to fight and
    // hides him from the rest; hidden from all comes next.
    if (farFire) return e < 0.5f ? 0.5f : e - 1;
    return e;
  };
  // Metres further from the nearest enemy in sight than here: with no
  // cover about, backing out of their reach is the next best thing.
  auto nearestFrom = [&](Vec3 at) {
    float d = 1e9f;
    for (const Seen& s : seen)
      if (!s.dead && s.visible) d = std::min(d, glm::distance(at, s.root->transform().position()));
    return d;
  };
  const float here = nearestFrom(from);
  auto awayFrom = [&](Vec3 at) { return backOff ? nearestFrom(at) - here : 0.0f; };
  Vec3 best = from;
  float bestScore = exposure(from);
  for (int i = 0; i < kCoverDirections; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kCoverDirections;
    const Vec3 to = from + Vec3{std::sin(a), 0, std::cos(a)} * kCoverStep;
    // The way there is open at knee and at eye height.
    if (blocked(world, from - Vec3{0, 1.0f, 0}, to - Vec3{0, 1.0f, 0}, self) || blocked(world, from, to, self))
      continue;
    // Ground under it, not a drop.
    RayHit ground;
    if (!world.raycast(to, {0, -1, 0}, ground, 3.0f, physics::kDefaultMask, self)) continue;
    const float score = exposure(to) + 0.01f - 0.02f * awayFrom(to);  // as good as here is not worth the walk
    if (score < bestScore) {
      bestScore = score;
      best = to;
    }
  }
  return best;
}

}  // namespace fo::bot
