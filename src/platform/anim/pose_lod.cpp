#include "platform/anim/pose_lod.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/data_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace fo {

namespace {
// A screen no wider than this (21:9) sees within its diagonal's half-angle
// of the camera's forward; whatever lies outside that cone is out of view.
constexpr float kWidestAspect = 21.0f / 9.0f;

// Whether a sphere seen at `distance` metres away along `dir` (a unit
// vector) has some of it within the angle of cosine `cosLimit` and sine
// `sinLimit` (at most 90 degrees) of the unit vector `forward`: the angle
// to its centre is at most that one plus the sphere's own half-angle. Worked
// in cosines, with no angle taken.
bool withinCone(Vec3 dir, Vec3 forward, float distance, float radius, float cosLimit, float sinLimit) {
  const float sinHalf = radius / distance;  // < 1: the eye is outside the sphere
  const float cosHalf = std::sqrt(1 - sinHalf * sinHalf);
  return glm::dot(dir, forward) >= cosLimit * cosHalf - sinLimit * sinHalf;
}

// The main camera as every character posed this frame sees it, looked up
// once a frame rather than once a character: a camera moving or switched on
// later in the frame counts from the next.
struct MainView {
  bool any = false;
  bool orthographic = false;
  Vec3 eye{0}, forward{0, 0, 1};
  float cosHalf = 0, sinHalf = 1;  // of the widest screen's half-angle
  // New whenever the view differs from the frame before (or the engine
  // asking does): an interval worked out against the same serial, for a
  // character that has not moved since, still holds.
  uint64_t serial = 0;

  bool sameSight(const MainView& v) const {
    return any == v.any && orthographic == v.orthographic && eye == v.eye && forward == v.forward &&
           cosHalf == v.cosHalf && sinHalf == v.sinHalf;
  }
};

const MainView& mainView(const Engine& engine) {
  static const Engine* lastEngine = nullptr;
  static uint64_t lastFrame = 0;
  static MainView view;
  if (&engine == lastEngine && engine.time().frameCount == lastFrame) return view;
  const bool sameEngine = &engine == lastEngine;
  lastEngine = &engine;
  lastFrame = engine.time().frameCount;
  MainView now;
  if (const Camera* cam = Camera::main(engine)) {
    const float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f) * std::sqrt(1 + kWidestAspect * kWidestAspect);
    now = {true, cam->orthographic, cam->transform().position(), cam->transform().forward(),
           1 / std::sqrt(1 + tanHalf * tanHalf), 0};
    now.sinHalf = tanHalf * now.cosHalf;
  }
  now.serial = sameEngine && now.sameSight(view) ? view.serial : view.serial + 1;
  view = now;
  return view;
}
}  // namespace

int PoseLod::interval(const Object& o) const {
  if (bands.empty() && offscreenEvery <= 0) return 1;
  const MainView& view = mainView(o.engine());
  if (!view.any) return 1;
  const Transform& at = o.transform();
  const Vec3 to = at.position() + at.rotation() * center - view.eye;
  const float d = glm::length(to);
  if (d <= radius) return 1;
  const Vec3 dir = to / d;
  const float aim = glm::radians(aimDegrees);
  if (aimDegrees > 0 && withinCone(dir, view.forward, d, radius, std::cos(aim), std::sin(aim))) return 1;
  int every = 1;
  for (const PoseLodBand& b : bands)
    if (d >= b.distance) every = b.every;
  if (offscreenEvery > every && !view.orthographic &&
      !withinCone(dir, view.forward, d, radius, view.cosHalf, view.sinHalf))
    every = offscreenEvery;
  return every;
}

int PoseClock::interval(const PoseLod& lod, const Object& o) {
  if (lod.bands.empty() && lod.offscreenEvery <= 0) return 1;
  // Neither the view nor the character moved: the band is the one it was.
  const uint64_t view = mainView(o.engine()).serial;
  const uint64_t placed = o.transform().worldStamp();
  if (view != viewSerial_ || placed != placedStamp_) {
    every_ = lod.interval(o);
    viewSerial_ = view;
    placedStamp_ = placed;
  }
  return every_;
}

bool PoseClock::due(const PoseLod& lod, const Object& o) {
  const int every = interval(lod, o);
  if (left_ < 0) {
    // Not by handle: handles are shared by every engine, so they differ
    // between a game and its replay.
    const Vec3 at = o.transform().position();
    uint32_t x, z;
    std::memcpy(&x, &at.x, sizeof x);
    std::memcpy(&z, &at.z, sizeof z);
    const uint32_t stagger = (x ^ (z * 2654435761u)) >> 7;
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
      if (!b["distance"].present() || !b["every"].present()) {
        ctx.error(b, "expected a band {\"distance\", \"every\"}");
        continue;
      }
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
    if (out.aimDegrees < 0 || out.aimDegrees > 90) ctx.error(m, "expected degrees from 0 to 90");
  }
  if (const DataView m = v["center"]; m.present()) FieldCodec<Vec3>::read(m, out.center, ctx, false);
  if (const DataView m = v["radius"]; m.present()) {
    FieldCodec<float>::read(m, out.radius, ctx, false);
    if (out.radius < 0) ctx.error(m, "expected metres >= 0");
  }
}

}  // namespace fo
