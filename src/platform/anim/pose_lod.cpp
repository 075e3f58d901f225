#include "platform/anim/pose_lod.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/data_keys.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace fo {

namespace {
// A screen no wider than this (21:9) sees within its diagonal's half-angle
// of the camera's forward; whatever lies outside that cone is out of view.
constexpr float kWidestAspect = 21.0f / 9.0f;

float viewHalfAngleDegrees(const Camera& cam) {
  const float halfHeight = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
  return glm::degrees(std::atan(halfHeight * std::sqrt(1 + kWidestAspect * kWidestAspect)));
}
}  // namespace

int PoseLod::interval(const Object& o) const {
  if (bands.empty() && offscreenEvery <= 0) return 1;
  const Camera* cam = Camera::main(o.engine());
  if (!cam) return 1;
  const Transform& eye = cam->transform();
  const Transform& at = o.transform();
  const Vec3 to = at.position() + at.rotation() * center - eye.position();
  const float d = glm::length(to);
  if (d <= radius) return 1;
  // The angle from the camera's forward to the nearest edge of the character.
  const float toCentre = glm::degrees(std::acos(std::clamp(glm::dot(to / d, eye.forward()), -1.0f, 1.0f)));
  const float off = toCentre - glm::degrees(std::asin(radius / d));
  if (off <= aimDegrees) return 1;
  int every = 1;
  for (const PoseLodBand& b : bands)
    if (d >= b.distance) every = b.every;
  if (offscreenEvery > 0 && !cam->orthographic && off > viewHalfAngleDegrees(*cam)) every = std::max(every, offscreenEvery);
  return every;
}

bool PoseClock::due(const PoseLod& lod, const Object& o, uint32_t stagger) {
  const int every = lod.interval(o);
  if (left_ < 0) {
    left_ = static_cast<int>(stagger % static_cast<uint32_t>(every));
    return true;
  }
  left_ = std::min(left_, every - 1);  // come nearer: no longer a wait than the band now asks
  if (left_ > 0) {
    --left_;
    return false;
  }
  left_ = every - 1;
  return true;
}

const char* FieldCodec<PoseLod>::kind() { return "pose level of detail"; }

void FieldCodec<PoseLod>::read(const DataView& v, PoseLod& out, ReadContext& ctx, bool) {
  if (!v.isObject()) return ctx.error(v, std::string("expected {\"bands\", \"offscreenEvery\", ...}, found ") + v.typeName());
  anim_detail::onlyKnownKeys(v, {"bands", "offscreenEvery", "aimDegrees", "center", "radius"},
                             [&ctx](const DataView& at, const std::string& reason) { ctx.error(at, reason); });
  if (const DataView bands = v["bands"]; bands.present()) {
    if (!bands.isArray()) return ctx.error(bands, std::string("expected a list of bands, found ") + bands.typeName());
    out.bands.assign(bands.size(), {});
    for (size_t i = 0; i < bands.size(); ++i) {
      const DataView b = bands[i];
      if (!b.isObject()) {
        ctx.error(b, std::string("expected a band {\"distance\", \"every\"}, found ") + b.typeName());
        continue;
      }
      anim_detail::onlyKnownKeys(b, {"distance", "every"},
                                 [&ctx](const DataView& at, const std::string& reason) { ctx.error(at, reason); });
      FieldCodec<float>::read(b["distance"], out.bands[i].distance, ctx, true);
      FieldCodec<int>::read(b["every"], out.bands[i].every, ctx, true);
      if (out.bands[i].every < 1) ctx.error(b["every"], "expected a number of frames >= 1");
      if (out.bands[i].distance < 0) ctx.error(b["distance"], "expected metres >= 0");
      if (i > 0 && out.bands[i].distance <= out.bands[i - 1].distance)
        ctx.error(b["distance"], "expected bands further than the one before");
    }
  }
  if (const DataView m = v["offscreenEvery"]; m.present()) {
    FieldCodec<int>::read(m, out.offscreenEvery, ctx, false);
    if (out.offscreenEvery < 0) ctx.error(m, "expected a number of frames >= 0");
  }
  if (const DataView m = v["aimDegrees"]; m.present()) {
    FieldCodec<float>::read(m, out.aimDegrees, ctx, false);
    if (out.aimDegrees < 0 || out.aimDegrees > 180) ctx.error(m, "expected degrees from 0 to 180");
  }
  if (const DataView m = v["center"]; m.present()) FieldCodec<Vec3>::read(m, out.center, ctx, false);
  if (const DataView m = v["radius"]; m.present()) {
    FieldCodec<float>::read(m, out.radius, ctx, false);
    if (out.radius < 0) ctx.error(m, "expected metres >= 0");
  }
}

}  // namespace fo
