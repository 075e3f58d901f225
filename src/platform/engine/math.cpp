/*
 * Builds and takes apart rotations with glm, and moves values towards targets. Angles come in and
 * go out as degrees and turn to radians only around the trigonometric calls. The springs hold no
 * state: the caller keeps the velocity and passes it back each step, and settle ends the motion.
 * The vector and angle springs both reduce to the scalar one.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

namespace fo::math {

Quat identity() { return Quat(1, 0, 0, 0); }

Quat fromEuler(Vec3 d) {
  // Yaw about world up, then pitch about the turned right axis, then roll.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

// fmod keeps the sign, so -90 becomes 270 by the addition. A tiny negative such as -1e-9 rounds to
// exactly 360 there, which the last line turns into 0.
static float wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  return w >= 360.0f ? 0.0f : w;
}

Vec3 toEuler(Quat q) {
  // Inverse of fromEuler (R = Ry * Rx * Rz).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; element (row 1, col 2) = -sin(pitch).
  const float sp = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float pitch = std::asin(sp);
  float yaw, roll;
  if (std::abs(sp) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same line and only their
    // combination is known, so roll is set to 0 and yaw takes the whole turn.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
  return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return identity();
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // An up along forward gives no right axis, so another helper is taken: kUp, or kRight when
  // forward is itself nearly vertical.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, clamp01(t)); }

float angleBetween(Quat a, Quat b) {
  // q and -q are the same rotation, hence abs; min keeps rounding from giving acos a value above
  // 1.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

float groundDistance(Vec3 a, Vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

// From 350 to 10, fmod gives -340 and the last step 20. A half turn comes out as 180, never -180.
float deltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  // Closed-form critically damped spring (Game Programming Gems 4, 1.10).
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  // Limits speed by pulling the target nearer: from 10 to 0 with maxSpeed 4 and smoothTime 1,
  // change is 4 and the spring aims at 6.
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = clampedTarget + (change + temp) * decay;
  // Never overshoot the original target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
  Vec3 out;
  for (int i = 0; i < 3; ++i)
    out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
  return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
  // The target is restated near current: 350 to 10 aims at 370, so the result can leave [0, 360).
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt,
                    maxSpeed);
}

bool settle(float& current, float target, float& velocity, float within) {
  if (std::abs(current - target) >= within || std::abs(velocity) >= within) return false;
  current = target;
  velocity = 0;
  return true;
}

bool settle(Vec3& current, Vec3 target, Vec3& velocity, float within) {
  bool rest = true;
  // Every axis must be at rest before any snaps; one moving axis keeps all three going.
  for (int i = 0; i < 3; ++i)
    rest = std::abs(current[i] - target[i]) < within && std::abs(velocity[i]) < within && rest;
  if (rest) current = target, velocity = Vec3{0, 0, 0};
  return rest;
}

}  // namespace fo::math
