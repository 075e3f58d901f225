#include "platform/physics/character_motor.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/physics_system.h"

namespace fo {

namespace {
constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void CharacterMotor::describe(TypeBuilder<CharacterMotor>& t) {
  t.name("CharacterMotor").field("radius", &CharacterMotor::radius).field("height", &CharacterMotor::height)
      .field("center", &CharacterMotor::center).field("stepOffset", &CharacterMotor::stepOffset)
      .field("slopeLimit", &CharacterMotor::slopeLimit).field("skinWidth", &CharacterMotor::skinWidth);
}

uint32_t CharacterMotor::move(Vec3 displacement) {
  Transform& t = transform();
  PhysicsSystem* world = PhysicsSystem::of(engine());
  const Vec3 start = t.position();
  if (!finite(displacement) || !finite(start) || !(radius > 0)) {
    const std::string path = object().path();
    log::writeOnce("physics.motor." + path, log::Level::Warning,
                   log::concat("physics: ", path, ": character move with a bad displacement, position or radius; not moved"));
    return MotorNone;
  }
  if (!world) {
    t.setPosition(start + displacement);
    return MotorNone;
  }
  const float h = std::max(height, 2 * radius);
  const float skin = std::max(skinWidth, 0.001f);
  const float minGroundY = std::cos(std::clamp(slopeLimit, 0.0f, 89.0f) * math::kDegToRad);
  const Object* self = &object();
  uint32_t flags = MotorNone;
  Vec3 pos = start + center;

  // Moves pos along `delta` up to the first surface, keeping the skin clear;
  // returns the hit (if any) through `hit`.
  auto advance = [&](Vec3 delta, RayHit& hit) {
    const float len = glm::length(delta);
    if (len < 1e-6f) return false;
    const Vec3 dir = delta / len;
    if (!world->capsuleCast(pos, radius, h, dir, hit, len + skin, mask, self)) {
      pos += delta;
      return false;
    }
    pos += dir * std::max(0.0f, std::min(len, hit.distance - skin));
    return true;
  };

  // Ground is a walkable face, or the rim of a step no taller than
  // stepOffset (it meets the round bottom at a slant).
  const float feet = pos.y - h * 0.5f;
  auto standsOn = [&](const RayHit& h0) {
    if (h0.normal.y >= minGroundY) return true;
    return h0.normal.y > 0 && h0.point.y - feet <= stepOffset + skin;
  };

  // 4 (below). Whatever moved into us (or an inexact sweep) is pushed out of.
  auto pushOut = [&](bool movingOnly) {
    for (int i = 0; i < kPushOutIterations; ++i) {
      const Vec3 push = world->capsulePushOut(pos, radius, h, mask, self, movingOnly);
      if (glm::length(push) < 1e-5f) break;
      pos += push * 1.01f;
      if (push.y > 0 && push.y >= glm::length(push) * minGroundY) {
        grounded_ = true;
        flags |= MotorBelow;
      }
    }
  };
  auto finish = [&] {
    if (!grounded_) groundNormal_ = {0, 1, 0};
    t.setPosition(pos - center);
    velocity_ = pos - center - start;
    return flags;
  };

  // Standing still: no step to climb, no wall to slide along. A ray from
  // the centre checks the walkable ground is still under the feet (a sweep
  // resting on it would pay for a penetration test every step); only what
  // moves can have pushed into us. Anything else takes the full path below.
  // Step after step the ray is the same one, so its memo answers it while
  // nothing has come onto its line.
  RayHit hit;
  const bool still = grounded_ && displacement.x == 0 && displacement.z == 0 && displacement.y <= 0;
  if (still) {
    // On a slope the capsule rests on its side: the ground under the centre is lower.
    const float reach = h * 0.5f - radius + (radius + 2 * skin) / minGroundY;
    if (world->raycast(groundMemo_, pos, {0, -1, 0}, hit, reach, mask, self) && hit.normal.y >= minGroundY) {
      groundNormal_ = hit.normal;
      flags |= MotorBelow;
      pushOut(/*movingOnly=*/true);
      return finish();
    }
  }

  // 1. Up: by the step height when standing (to climb steps), plus any jump.
  const float jump = std::max(displacement.y, 0.0f);
  const float rise = (grounded_ ? stepOffset : 0) + jump;
  const float beforeRise = pos.y;
  if (rise > 0 && advance({0, rise, 0}, hit)) flags |= MotorAbove;
  const float risen = pos.y - beforeRise;

  // 2. Across, sliding along walls. Walls count as vertical, so pushing
  // into a steep face never climbs it.
  Vec3 across{displacement.x, 0, displacement.z};
  for (int i = 0; i < kSlideIterations && glm::length(across) > 1e-6f; ++i) {
    const Vec3 target = pos + across;
    if (!advance(across, hit)) break;
    flags |= MotorSides;
    Vec3 n = hit.normal;
    if (n.y < minGroundY) n.y = 0;
    if (glm::length(n) < 1e-6f) break;
    n = glm::normalize(n);
    Vec3 rest = target - pos;
    rest -= n * std::min(0.0f, glm::dot(rest, n));
    if (n.y < minGroundY) rest.y = 0;
    across = rest;
  }

  // 3. Down: undo the step (not the jump), fall, and when walking keep to
  // the ground down small steps and slopes.
  const float fall = std::max(0.0f, risen - jump) + std::max(-displacement.y, 0.0f);
  const bool snap = grounded_ && displacement.y <= 0;
  const float down = fall + (snap ? stepOffset : 0);
  grounded_ = false;
  if (down > 0) {
    const Vec3 before = pos;
    if (world->capsuleCast(pos, radius, h, {0, -1, 0}, hit, down + skin, mask, self) &&
        (hit.distance - skin <= fall || standsOn(hit))) {
      pos.y -= std::max(0.0f, hit.distance - skin);
      if (standsOn(hit)) {
        grounded_ = true;
        groundNormal_ = hit.normal.y >= minGroundY ? hit.normal : Vec3{0, 1, 0};
        flags |= MotorBelow;
      } else {
        // On a steep face: slide down it with what is left of the fall.
        Vec3 slide{0, -(fall - (before.y - pos.y)), 0};
        slide -= hit.normal * glm::dot(slide, hit.normal);
        advance(slide, hit);
        flags |= MotorSides;
      }
    } else {
      pos.y -= fall;
    }
  }

  pushOut(/*movingOnly=*/false);
  return finish();
}

bool CharacterMotor::setHeight(float newHeight) {
  const float r = radius;
  newHeight = std::max(newHeight, 2 * r);
  const float h = std::max(height, 2 * r);
  const float grow = newHeight - h;
  if (grow > 0) {
    if (PhysicsSystem* world = PhysicsSystem::of(engine())) {
      const Vec3 newCenter = transform().position() + center + Vec3{0, grow * 0.5f, 0};
      if (glm::length(world->capsulePushOut(newCenter, r, newHeight, mask, &object())) > 1e-4f) return false;
    }
  }
  center.y += grow * 0.5f;  // the feet stay where they are
  height = newHeight;
  return true;
}

}  // namespace fo
