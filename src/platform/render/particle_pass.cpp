/*
 * Draws the live particles of one engine as camera-facing quads in a single call. Each draw()
 * gathers the particles in view into one array of billboards, then hands that to the shared quad
 * as per-instance data, with the camera's right and up vectors as uniforms.
 */
#include "platform/render/particle_pass.h"

#include <cstddef>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/particle_system.h"

namespace fo {

namespace {
// Two triangles forming a unit square centred on the origin, as x, y pairs.
constexpr float kCorners[12] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
}

ParticlePass::ParticlePass()
    : quad_(kCorners, sizeof(Billboard), {offsetof(Billboard, centerSize), offsetof(Billboard, color)}) {}

ParticlePass::~ParticlePass() = default;

int ParticlePass::draw(const Engine& engine, const View& view, const GlProgram& program) {
  billboards_.clear();
  for (const ParticleSystem* ps : LiveList<ParticleSystem>::all()) {
    if (&ps->engine() != &engine || !view.camera.drawsLayer(ps->object().layer)) continue;
    for (const Particle& p : ps->particles()) {
      const float size = ps->sizeAt(p);
      // A square of edge `size` reaches about 0.71 of it from its centre, so a radius of `size`
      // leaves room at the corners.
      if (!view.frustum.intersectsSphere(p.position, size)) continue;
      const Color c = ps->colorAt(p);
      billboards_.push_back({Vec4(p.position, size), Vec4(c.r, c.g, c.b, c.a)});
    }
  }
  // Nothing in view: the current program and its uniforms stay as they were.
  if (billboards_.empty()) return 0;
  program.use();
  program.set("uViewProj", view.viewProjection);
  program.set("uCameraRight", view.right);
  program.set("uCameraUp", view.up);
  quad_.draw(billboards_.data(), billboards_.size());
  return static_cast<int>(billboards_.size());
}

}  // namespace fo
