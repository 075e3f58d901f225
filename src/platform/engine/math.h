#pragma once
// Vector and rotation types of the engine, and the few helpers games need.
// Angles are in degrees unless a name says otherwise. Euler angles are
// (pitch, yaw, roll) = rotations about x, y, z applied roll, then pitch, then
// yaw; a smaller (more negative) pitch looks higher.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// World axes: +x right, +y up, +z forward.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

Quat identity();
Quat fromEuler(Vec3 degrees);
Vec3 toEuler(Quat q);  // each component in [0, 360)
Quat angleAxis(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it
// can be. A zero forward returns the identity.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
float angleBetween(Quat a, Quat b);   // degrees, 0..180

// Distance on the ground plane (x and z only): how far apart two figures
// stand, whatever the height of the points measured from.
float groundDistance(Vec3 a, Vec3 b);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);
// Signed shortest difference from a to b in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// Critically damped spring towards `target` reaching it in about
// `smoothTime` seconds; `velocity` carries state between calls. dt > 0.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 1e30f);
// As smoothDamp, but takes the short way round the circle (degrees).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = 1e30f);
// Ends a spring that has all but arrived: nearer its target than `within`
// and slower than `within` per second, it takes the target exactly and
// stops, so what it drives stops changing (a spring left to itself only
// creeps closer for ever). True when at rest, this call or before.
bool settle(float& current, float target, float& velocity, float within);
bool settle(Vec3& current, Vec3 target, Vec3& velocity, float within);

}  // namespace math
}  // namespace fo
