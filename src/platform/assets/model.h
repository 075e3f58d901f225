#pragma once
// A model read from content/models/<name>.glb: triangle meshes with
// base-colour/metal-rough materials and their textures, an optional skin
// and the animations of its nodes, all in the game's left-handed space
// (the file's X is mirrored on the way in, so a model faces +Z in both).
//
//   std::vector<LoadError> errors;
//   ModelPtr m = loadModel(contentDir, "soldier_rifleman", errors);
//   if (m) for (const ModelMesh& mesh : m->meshes) ...
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/scene.h"

namespace fo {

// The most joints a skin may have: the renderer's bone palette holds this many.
inline constexpr int kMaxModelJoints = 64;

struct ModelVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  uint8_t joints[4];  // into ModelAsset::joints; all 0 in an unskinned model
  Vec4 weights;       // sum 1; (1, 0, 0, 0) in an unskinned model
};

struct ModelTexture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4, first row at the top
};

struct ModelMaterial {
  std::string name;
  Vec4 baseColor{1, 1, 1, 1};
  float metallic = 0, roughness = 1;
  int texture = -1;  // into ModelAsset::textures, -1 for none
  int normalTexture = -1;  // its tangent-space normal map, likewise
};

// One draw: the triangles of one material.
struct ModelMesh {
  int material = 0;  // into ModelAsset::materials
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // counter-clockwise seen from outside, as the primitives
  // Only with a normal-mapped material, one a vertex: xyz the way u grows
  // along the surface, w the side (+1 or -1) the map's up lies on.
  std::vector<Vec4> tangents;
};

// A joint of the skin, found at run time as the object of the same name
// below the object that draws the model.
struct ModelJoint {
  std::string name;
  Mat4 inverseBind{1};  // model space to the joint's rest space
  Vec3 restPosition{0};
  Quat restRotation{1, 0, 0, 0};
};

// Keys of one node property: translation or scale (Vec3) or rotation.
struct ModelChannel {
  std::string node;
  enum class Property { Translation, Rotation, Scale } property = Property::Rotation;
  std::vector<float> times;  // seconds, ascending
  std::vector<Vec3> vectors;  // translation / scale keys
  std::vector<Quat> rotations;
};

struct ModelAnimation {
  std::string name;
  float length = 0;  // seconds: the last key of any channel
  std::string wrap;  // "loop", "once", ... from the file's extras; "" when it says none
  std::vector<ModelChannel> channels;
};

struct ModelAsset {
  std::string name;
  std::string file;  // the .glb it was read from
  std::vector<ModelMesh> meshes;
  std::vector<ModelMaterial> materials;  // at least one
  std::vector<ModelTexture> textures;
  std::vector<ModelJoint> joints;  // empty for a model without a skin
  std::vector<ModelAnimation> animations;
  Vec3 boundsMin{0}, boundsMax{0};  // of the rest pose, model space
  int triangles = 0;
  // Set once the renderer has uploaded the meshes and textures: their
  // vertices, indices, tangents and pixels are gone (see releaseGeometry);
  // counts, materials, the skin and the animations stay.
  bool geometryReleased = false;

  const ModelAnimation* animation(const std::string& name) const;  // nullptr when absent
  const ModelMaterial* material(const std::string& name) const;
  int joint(const std::string& name) const;  // -1 when absent
};

using ModelPtr = std::shared_ptr<const ModelAsset>;

// The model file `name` (a plain word) under `contentDir`/models, read on
// first use and kept, a failure too, until releaseUnusedModels finds
// nothing else holding it. nullptr on failure with the reasons in `errors`.
ModelPtr loadModel(const std::string& contentDir, const std::string& name, std::vector<LoadError>& errors);

// For the renderer, once the driver holds its own copy of `uploaded`'s
// meshes and textures: the model lets go of its vertices, indices and
// pixels. Nothing for a model loadModel did not hand out.
void releaseGeometry(const ModelAsset& uploaded);
// A model the renderer has let go of, read again from its file, geometry
// and all: for a second renderer that meets it (a window made anew).
ModelPtr rereadModel(const ModelAsset& released, std::vector<LoadError>& errors);
// The cache's own pointer to `model`, or nullptr for a model loadModel
// did not hand out: for a holder that must count among its users.
ModelPtr cachedModel(const ModelAsset& model);
// Drops the models that nothing but the cache holds any more (those of a
// level left behind); a later loadModel reads them again.
void releaseUnusedModels();

}  // namespace fo
