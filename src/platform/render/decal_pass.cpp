/*
 * Collects the bullet holes a view can see and hands them to an instanced quad in one call. draw()
 * filters the live sets by engine and camera layer, culls single holes against the frustum, and
 * fills one record per hole for the shader. The vertex shader lays each quad on its surface from
 * the normal and spin alone, and the fragment shader computes the hole's shape, so no texture is
 * involved.
 */
#include "platform/render/decal_pass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/bullet_holes.h"
#include "platform/render/camera.h"
#include "platform/render/live_list.h"

namespace fo {

namespace {

// Two triangles as x, y pairs, centred on the origin so that spin and size act about the hole's
// centre.
constexpr float kCorners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

// The helper axis switches from y to z when the normal is within about 8 degrees of vertical, as
// on a floor, where the cross product with y would shrink towards zero and could not be
// normalised.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 aCorner;      // -0.5..0.5
layout(location = 1) in vec4 aCenterSize;  // world centre, size in metres
layout(location = 2) in vec4 aNormalSpin;  // unit normal, turn about it in radians
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uFog;  // start, end, on
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 n = aNormalSpin.xyz;
  vec3 side = abs(n.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(0.0, 0.0, 1.0);
  vec3 t = normalize(cross(side, n));
  vec3 b = cross(n, t);
  float c = cos(aNormalSpin.w), s = sin(aNormalSpin.w);
  vec2 k = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  // A hair off the surface, so the hole wins the depth test on slopes too.
  vec3 world = aCenterSize.xyz + n * 0.006 + (t * k.x + b * k.y) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  // Holes fade with the fog rather than showing dark through it.
  if (uFog.z > 0.5) vColor.a *= 1.0 - smoothstep(uFog.x, uFog.y, distance(world, uCameraPos));
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A dark core with a ragged, lighter scorch around it.
constexpr std::string_view kFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float a = atan(vCorner.y, vCorner.x);
  float rim = 0.8 + 0.15 * sin(a * 5.0) + 0.05 * sin(a * 13.0);
  float scorch = (1.0 - smoothstep(rim * 0.6, rim, r)) * 0.55;
  float core = 1.0 - smoothstep(0.28, 0.36, r);
  float alpha = max(core, scorch) * vColor.a;
  if (alpha < 0.01) discard;
  fragColor = vec4(vColor.rgb * (1.0 - 0.5 * core), alpha);
}
)";

}  // namespace

std::unique_ptr<DecalPass> DecalPass::create(bool gles, std::string& error) {
  auto program = GlProgram::build("decal", kVertex, kFragment, gles, error);
  if (!program) return nullptr;
  return std::unique_ptr<DecalPass>(new DecalPass(std::move(program)));
}

// The offsets follow the order of shader locations 1 to 3, so Record, this list and the shader
// must change together.
DecalPass::DecalPass(std::unique_ptr<GlProgram> program)
    : program_(std::move(program)),
      quad_(kCorners, sizeof(Record),
            {offsetof(Record, centerSize), offsetof(Record, normalSpin), offsetof(Record, color)}) {}

DecalPass::~DecalPass() = default;

int DecalPass::draw(const Engine& engine, const View& view) {
  // Clearing keeps the capacity, so later frames reuse the storage.
  records_.clear();
  for (const BulletHoles* set : LiveList<BulletHoles>::all()) {
    if (&set->engine() != &engine || !view.camera.drawsLayer(set->object().layer)) continue;
    const Vec4 color(set->color.r, set->color.g, set->color.b, set->color.a);
    for (const BulletHole& h : set->holes()) {
      // The radius is the full size, while a corner lies about 0.71 of it from the centre: for a
      // 0.1 m hole, 0.071 m. The margin also covers the small lift off the surface.
      if (!view.frustum.intersectsSphere(h.position, set->size)) continue;
      records_.push_back({Vec4(h.position, set->size), Vec4(h.normal, h.spin), color});
    }
  }
  if (records_.empty()) return 0;
  const Camera& cam = view.camera;
  program_->use();
  program_->set("uViewProj", view.viewProjection);
  program_->set("uCameraPos", view.position);
  program_->set("uFog", Vec3(cam.fogStart, cam.fogEnd, cam.fog ? 1.0f : 0.0f));
  quad_.draw(records_.data(), records_.size());
  return static_cast<int>(records_.size());
}

}  // namespace fo
