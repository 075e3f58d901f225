/*
 * Puts triangle meshes into GL buffers and draws them, either many copies in one call or a single
 * one. The GlMesh constructor records the vertex layout in a vertex array object, so a draw only
 * has to bind that object. Model matrix and tint sit at attributes 3 to 7: a mesh built with an
 * InstanceBuffer reads them from it once per instance, while the others get them as constant
 * values set just before the draw. InstanceBuffer::upload has to run before drawInstanced, which
 * draws whatever the buffer then holds.
 */
#include "platform/render/gl_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace fo {
namespace {
constexpr GLuint kModelLocation = 3;  // 3..6, one column each
constexpr GLuint kTintLocation = 7;

const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

unsigned uploadIndices(std::span<const uint32_t> indices, size_t vertexCount) {
  // 65536 vertices are numbered 0 to 65535, which just fits 16 bits; one more needs the wide type.
  // The narrowing below is unchecked, so each index must be less than vertexCount.
  if (vertexCount > 65536) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
    return GL_UNSIGNED_INT;
  }
  const std::vector<uint16_t> shorts(indices.begin(), indices.end());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(uint16_t)), shorts.data(),
               GL_STATIC_DRAW);
  return GL_UNSIGNED_SHORT;
}

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &id_); }
InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &id_); }

void InstanceBuffer::upload(std::span<const MeshInstance> instances) {
  glBindBuffer(GL_ARRAY_BUFFER, id_);
  const size_t bytes = instances.size_bytes();
  // Capacity doubles the need and never shrinks: 1000 bytes into a new buffer make it 2000, and a
  // later 1500 leaves it there.
  if (bytes > capacity_) capacity_ = bytes * 2;
  // Orphaning lets the driver keep drawing earlier batches from the old store.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

GlMesh::GlMesh(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
               const InstanceBuffer* instances)
    : indexCount_(static_cast<int>(indices.size())), vertexCount_(static_cast<int>(vertices.size())) {
  glGenVertexArrays(1, &vao_);
  // Bound before the rest because the element buffer binding and the attribute pointers are stored
  // in the bound vertex array.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  indexType_ = uploadIndices(indices, vertices.size());

  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(GpuVertex, color)));

  if (instances) {
    // Attributes 0 to 2 keep reading vbo_, since each pointer call captured the buffer bound at
    // that moment. The mesh holds only the instance buffer's id, so that buffer must outlive it.
    glBindBuffer(GL_ARRAY_BUFFER, instances->id());
    const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(kModelLocation + c);
      glVertexAttribPointer(kModelLocation + c, 4, GL_FLOAT, GL_FALSE, istride,
                            offset(offsetof(MeshInstance, model) + c * sizeof(Vec4)));
      glVertexAttribDivisor(kModelLocation + c, 1);
    }
    glEnableVertexAttribArray(kTintLocation);
    glVertexAttribPointer(kTintLocation, 4, GL_FLOAT, GL_FALSE, istride, offset(offsetof(MeshInstance, tint)));
    glVertexAttribDivisor(kTintLocation, 1);
  }
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void GlMesh::drawInstanced(int count) const {
  if (count <= 0) return;
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, indexType_, nullptr, count);
}

void GlMesh::draw(const Mat4& model, Vec4 tint) const { draw(model, tint, 0, indexCount_); }

void GlMesh::draw(const Mat4& model, Vec4 tint, int firstIndex, int count) const {
  glBindVertexArray(vao_);
  // Constant values apply only where the attribute array is disabled, as it is in a mesh built
  // without instances. They are not part of the vertex array, hence set for each draw.
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelLocation + c, glm::value_ptr(model[static_cast<int>(c)]));
  glVertexAttrib4fv(kTintLocation, glm::value_ptr(tint));
  const size_t indexBytes = indexType_ == GL_UNSIGNED_SHORT ? sizeof(uint16_t) : sizeof(uint32_t);
  // The offset is in bytes: firstIndex 300 starts at byte 600 with short indices, at 1200 with
  // wide ones.
  glDrawElements(GL_TRIANGLES, count, indexType_, offset(static_cast<size_t>(firstIndex) * indexBytes));
}

}  // namespace fo
