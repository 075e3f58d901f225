#pragma once
// Triangle meshes on the GPU in the layout of the lit program. Instanced
// meshes read their model matrix and tint from a shared per-instance buffer;
// the others (terrain tiles) take them as constant attributes.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/engine/math.h"

namespace fo {

struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  uint8_t color[4];  // RGBA, 0..255
};

struct MeshInstance {
  Mat4 model;
  Vec4 tint;
};

// Fills the bound element array buffer with `indices`, two bytes each when
// they can number `vertexCount` vertices (the driver keeps its own copy of
// every buffer in memory); returns the GL type to draw them with.
unsigned uploadIndices(std::span<const uint32_t> indices, size_t vertexCount);

// The buffer every instanced mesh reads its instances from.
class InstanceBuffer {
 public:
  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;
  void upload(std::span<const MeshInstance> instances);
  unsigned id() const { return id_; }

 private:
  unsigned id_ = 0;
  size_t capacity_ = 0;  // bytes
};

class GlMesh {
 public:
  // `instances` is null for a mesh drawn with constant attributes.
  GlMesh(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
         const InstanceBuffer* instances);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  // Draws `count` instances already uploaded to the instance buffer.
  void drawInstanced(int count) const;
  // Draws once with `model` and `tint` (meshes made without instances).
  void draw(const Mat4& model, Vec4 tint) const;
  // Likewise `count` of its indices from `firstIndex` on.
  void draw(const Mat4& model, Vec4 tint, int firstIndex, int count) const;
  int indexCount() const { return indexCount_; }
  int vertexCount() const { return vertexCount_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  unsigned indexType_ = 0;  // GL_UNSIGNED_SHORT when every vertex fits, else GL_UNSIGNED_INT
  int indexCount_ = 0, vertexCount_ = 0;
};

}  // namespace fo
