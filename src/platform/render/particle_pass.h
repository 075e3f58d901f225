#pragma once
// Draws every live particle system as camera-facing soft discs, blended
// over the scene without writing depth.
#include <vector>

#include "platform/render/view.h"

namespace fo {

class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;
  // Returns the number of particles drawn.
  int draw(const Engine& engine, const View& view, const GlProgram& program);

 private:
  struct Billboard {
    Vec4 centerSize;
    Vec4 color;
  };
  std::vector<Billboard> billboards_;
  unsigned vao_ = 0, corners_ = 0, instances_ = 0;
};

}  // namespace fo
