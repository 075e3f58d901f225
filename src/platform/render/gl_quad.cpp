/*
 * Draws a six-corner quad once per record, with the attribute layout fixed in a vertex array at
 * construction. The corners are uploaded once, while draw replaces the instance data on each call,
 * so records need to stay valid only until it returns.
 */
#include "platform/render/gl_quad.h"

#include <epoxy/gl.h>

namespace fo {

InstancedQuad::InstancedQuad(const float (&corners)[12], size_t stride, std::initializer_list<size_t> offsets)
    : stride_(stride) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instances_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  GLuint location = 1;
  for (size_t offset : offsets) {
    // The n-th offset feeds attribute n, counting from 1; a divisor of 1 moves it on once per
    // instance instead of per corner.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
    ++location;
  }
  glBindVertexArray(0);
}

InstancedQuad::~InstancedQuad() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &instances_);
}

void InstancedQuad::draw(const void* records, size_t count) const {
  if (count == 0) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The stride given at construction sets the upload size, so records must match it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * stride_), records, GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
}

}  // namespace fo
