#pragma once
// Draws the model renderers a camera sees, one draw per material of each;
// a model's buffers and textures go to the GPU on first use and stay.
#include <map>
#include <memory>
#include <vector>

#include "platform/assets/model.h"
#include "platform/render/view.h"

namespace fo {

class Engine;
class GlProgram;
class ModelRenderer;

class ModelPass {
 public:
  ModelPass();
  ~ModelPass();
  ModelPass(const ModelPass&) = delete;
  ModelPass& operator=(const ModelPass&) = delete;

  // `model` is the model program with the view's light uniforms set.
  // Returns the number of draw calls made.
  int draw(const Engine& engine, const View& view, const GlProgram& model);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int material = 0;
  };
  struct GpuModel {
    std::vector<GpuMesh> meshes;
    std::vector<unsigned> textures;  // by the asset's texture index
  };
  const GpuModel& upload(const ModelAsset& asset);

  std::map<const ModelAsset*, std::unique_ptr<GpuModel>> models_;
  unsigned bones_ = 0;  // the uniform buffer of the bone palette
  unsigned white_ = 0;  // the texture of materials without one
  std::vector<Mat4> palette_;
};

}  // namespace fo
