#pragma once
// A quad drawn once per instance: attribute 0 holds its six corners (two
// triangles), attributes 1.. are vec4s read per instance from a buffer
// refilled for every draw. Billboards and UI shapes are made of these.
#include <cstddef>
#include <initializer_list>

namespace fo {

class InstancedQuad {
 public:
  // `corners`: six 2D points. `offsets`: byte offset of each per-instance
  // vec4 in a record of `stride` bytes, for attributes 1, 2, ...
  InstancedQuad(const float (&corners)[12], size_t stride, std::initializer_list<size_t> offsets);
  ~InstancedQuad();
  InstancedQuad(const InstancedQuad&) = delete;
  InstancedQuad& operator=(const InstancedQuad&) = delete;

  // Uploads `count` records of `stride` bytes and draws them.
  void draw(const void* records, size_t count) const;

 private:
  unsigned vao_ = 0, corners_ = 0, instances_ = 0;
  size_t stride_;
};

}  // namespace fo
