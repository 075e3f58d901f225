#pragma once
// Draws every bullet hole of the scene in one instanced batch: small quads
// lying on their surfaces, blended over the opaque scene without writing
// depth. Its program is its own, so the lit shaders stay untouched.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/gl_quad.h"
#include "platform/render/view.h"

namespace fo {

class DecalPass {
 public:
  // nullptr, with the reason in `error`, when its program does not build.
  static std::unique_ptr<DecalPass> create(bool gles, std::string& error);
  ~DecalPass();
  // Returns the number of holes drawn.
  int draw(const Engine& engine, const View& view);

 private:
  explicit DecalPass(std::unique_ptr<GlProgram> program);
  struct Record {
    Vec4 centerSize;
    Vec4 normalSpin;
    Vec4 color;
  };
  std::unique_ptr<GlProgram> program_;
  std::vector<Record> records_;
  InstancedQuad quad_;
};

}  // namespace fo
