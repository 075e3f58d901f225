#pragma once
// Draws the model renderers a camera sees. Models without a skin (props)
// are batched: every copy of one model in one colour is a single instanced
// draw per material, its world matrices in a per-instance attribute; a
// skinned model is one draw per material with its own bone palette. A
// model's buffers and textures go to the GPU on first use and stay.
#include <map>
#include <memory>
#include <vector>

#include "platform/assets/model.h"
#include "platform/render/draw_count.h"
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

  struct Stats {
    DrawCount props;        // models without a skin
    DrawCount skinned;      // soldiers and creatures
    DrawCount firstPerson;  // the gun and arms the camera carries, skinned or not
    int instances = 0;   // model renderers drawn
    int lowDetail = 0;   // of them, drawn with their low-detail model
    int beyondDrawDistance = 0;  // in view but further than their draw distance or the fog's end
    DrawCount outlines;  // skinned models' silhouette lines
  };
  // `textured` and `flat` are the model programs with and without the
  // base colour map, each with the view's light uniforms set; materials
  // without a texture draw with `flat`, and normal-mapped ones with
  // `normalMapped` when given (else as plain textured ones). With `outline`
  // a skinned model whose outlineWidth is set gets its silhouette line,
  // within the view's outlineDistance.
  Stats draw(const Engine& engine, const View& view, const GlProgram& textured, const GlProgram& flat,
             const GlProgram* normalMapped = nullptr, const GlProgram* outline = nullptr);
  // The opaque materials alone, into the sun's shadow map through `depth`.
  // Props cast with their low-detail model, and only those `eye` (the
  // player's camera, `sun.camera`) would draw; models hanging from that
  // camera and casters under `minRadius` metres (a shadow smaller than the
  // map's filter) are left out.
  Stats drawCasters(const Engine& engine, const View& sun, Vec3 eye, float minRadius, const GlProgram& depth);
  // Frees the GPU copies of models that nothing but the models' cache and
  // this pass hold any more.
  void freeUnused();

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    unsigned tangents = 0;  // a normal-mapped mesh's tangent buffer, else 0
    int indexCount = 0, vertexCount = 0;
    unsigned indexType = 0;  // as uploadIndices chose
    int material = 0;
  };
  struct GpuModel {
    ModelPtr asset;  // counted among the model's users while its copy is on the GPU
    std::vector<GpuMesh> meshes;
    std::vector<unsigned> textures;  // by the asset's texture index
  };
  // One copy of an unskinned model to draw this frame.
  struct Instance {
    const ModelAsset* asset;
    Vec4 tint;
    Mat4 world;
    bool carried;  // by the camera: the gun's parts
  };
  // On first use; the asset then lets go of its vertices and pixels.
  const GpuModel& upload(const ModelAsset& asset);
  static void deleteGpu(GpuModel& gpu);
  // Gathers this frame's instances and skinned models in `view`, each
  // model picked by its distance from `eye`.
  void collect(const Engine& engine, const View& view, Vec3 eye, bool casters, float minRadius, Stats& stats);
  // Draws what collect() gathered; blended materials unless `casters`.
  void drawCollected(const View& view, const GlProgram& textured, const GlProgram& flat, const GlProgram* normalMapped,
                     bool casters, Stats& stats);
  enum class Materials { Opaque, Blended, All };
  // Draws `which` materials of `asset`: `count` instances from matrix
  // `first` of the instance buffer, or with count 0 the one the bone
  // palette places.
  void drawMeshes(const ModelAsset& asset, Vec4 tint, Materials which, size_t first, int count, DrawCount& drawn);
  // The skinned model the bone palette places, again, pushed out along its
  // normals with the faces towards the camera culled: only a rim round it
  // shows.
  void drawOutline(const ModelRenderer& r, const View& view, const GlProgram& program, DrawCount& drawn);

  std::map<const ModelAsset*, std::unique_ptr<GpuModel>> models_;
  unsigned bones_ = 0;  // the uniform buffer of the bone palette
  unsigned white_ = 0;  // the texture of materials without one
  unsigned instanceBuffer_ = 0;  // this frame's instance matrices, batch after batch
  std::vector<Mat4> palette_;
  std::vector<Instance> instances_;
  // A skinned model to draw this frame, and whether the camera carries it.
  struct Skinned {
    ModelRenderer* renderer;
    Vec4 tint;
    bool carried;
  };
  std::vector<Skinned> skinned_;
  std::vector<Mat4> matrices_;
  const GlProgram* textured_ = nullptr;  // this draw's programs, and the one in use
  const GlProgram* flat_ = nullptr;
  const GlProgram* normalMapped_ = nullptr;
  const GlProgram* inUse_ = nullptr;
  const GlProgram* outline_ = nullptr;  // this draw's outline program; none for shadow casters
};

}  // namespace fo
