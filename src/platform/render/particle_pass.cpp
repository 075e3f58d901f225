#include "platform/render/particle_pass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/particle_system.h"

namespace fo {

ParticlePass::ParticlePass() {
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const auto stride = static_cast<GLsizei>(sizeof(Billboard));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Billboard, centerSize)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Billboard, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &instances_);
}

int ParticlePass::draw(const Engine& engine, const View& view, const GlProgram& program) {
  billboards_.clear();
  for (const ParticleSystem* ps : LiveList<ParticleSystem>::all()) {
    if (&ps->engine() != &engine || !view.camera.drawsLayer(ps->object().layer)) continue;
    for (const Particle& p : ps->particles()) {
      const float size = ps->sizeAt(p);
      if (!view.frustum.intersectsSphere(p.position, size)) continue;
      const Color c = ps->colorAt(p);
      billboards_.push_back({Vec4(p.position, size), Vec4(c.r, c.g, c.b, c.a)});
    }
  }
  if (billboards_.empty()) return 0;
  program.use();
  program.set("uViewProj", view.viewProjection);
  program.set("uCameraRight", view.right);
  program.set("uCameraUp", view.up);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboards_.size() * sizeof(Billboard)), billboards_.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(billboards_.size()));
  return static_cast<int>(billboards_.size());
}

}  // namespace fo
