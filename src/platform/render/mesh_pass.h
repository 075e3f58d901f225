#pragma once
// Draws the mesh renderers a camera sees: opaque ones batched by mesh and
// material into instanced draws, transparent ones back to front. Primitive
// meshes are built on first use and shared by every renderer.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/render/draw_count.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/view.h"

namespace fo {

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();

  // Culls and sorts `renderers` for `view`; when the view is the main one,
  // `seen` gets each renderer's in-view result (same order).
  void collect(const View& view, const std::vector<MeshRenderer*>& renderers, std::vector<bool>* seen);
  DrawCount drawOpaque(const GlProgram& lit);
  // The opaque lit batches alone, into the sun's shadow map: unlit things
  // (markers, flashes) cast no shadow.
  DrawCount drawShadowCasters(const GlProgram& depth);
  DrawCount drawTransparent(const GlProgram& lit);

 private:
  struct Batch {
    uint32_t mesh;  // MeshKind and capsule proportion
    bool unlit;
    std::vector<MeshInstance> instances;
  };
  struct Transparent {
    float depth;  // along the view direction
    uint32_t mesh;
    bool unlit;
    MeshInstance instance;
  };
  const GlMesh& meshFor(uint32_t key);
  void drawRun(const GlProgram& lit, uint32_t mesh, bool unlit, const std::vector<MeshInstance>& instances,
               DrawCount& count);

  InstanceBuffer instances_;
  std::map<uint32_t, std::unique_ptr<GlMesh>> meshes_;
  std::map<uint64_t, Batch> opaque_;  // kept between frames so the vectors keep their memory
  std::vector<Transparent> transparent_;
  std::vector<MeshInstance> run_;
};

}  // namespace fo
