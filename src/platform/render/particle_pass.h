#pragma once
// Draws every live particle system as camera-facing soft discs, blended
// over the scene without writing depth.
#include <vector>

#include "platform/render/gl_quad.h"
#include "platform/render/view.h"

namespace fo {

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  // Returns the number of particles drawn.
  int draw(const Engine& engine, const View& view, const GlProgram& program);

 private:
  struct Billboard {
    Vec4 centerSize;
    Vec4 color;
  };
  std::vector<Billboard> billboards_;
  InstancedQuad quad_;
};

}  // namespace fo
