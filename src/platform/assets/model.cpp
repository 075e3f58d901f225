/*
 * Loads glTF binary models into the game's own ModelAsset and keeps them in a process-wide cache
 * keyed by file path. A load checks the name, looks in the cache, and otherwise parses the file
 * and converts textures, materials, the first skin, meshes and animations in that order, as later
 * parts check their indices against earlier ones. Everything spatial is mirrored in X on the way.
 * Faults are gathered as messages rather than stopping the read, so a model can come with errors.
 * Once a model is uploaded its geometry can be dropped from the cached copy, and read again from
 * the file when needed.
 */
#include "platform/assets/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace fo {
namespace {

using Gltf = tinygltf::Model;

// The file is right-handed, the game left-handed: X changes sign, which
// turns a rotation (x, y, z, w) into (x, -y, -z, w) and reverses winding.
Vec3 mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
// Quat's constructor takes w first.
Quat mirror(Quat q) { return Quat(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so this takes a game point to file space, applies the matrix
// there, and brings the result back. A translation of (3, 1, 2) becomes (-3, 1, 2).
Mat4 mirror(const Mat4& m) {
  const Mat4 s = glm::scale(Mat4(1), Vec3(-1, 1, 1));
  return s * m * s;
}

// With no dot or slash allowed, a name like "../x" is refused, and so is an empty one.
bool plainWord(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// An accessor's elements as floats, `comps` per element; integer
// components are scaled to [0, 1] when the accessor says normalised.
std::vector<float> readFloats(const Gltf& g, int index, int comps) {
  std::vector<float> out;
  // An empty result stands for every kind of failure here, so callers compare sizes before using
  // the values. An absent attribute arrives as index -1 and ends here.
  if (index < 0 || index >= static_cast<int>(g.accessors.size())) return out;
  const tinygltf::Accessor& a = g.accessors[index];
  if (a.bufferView < 0) return out;
  const tinygltf::BufferView& view = g.bufferViews[a.bufferView];
  const tinygltf::Buffer& buffer = g.buffers[view.buffer];
  const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
  // The stride exceeds one element's size when attributes are interleaved; without a usable one
  // the elements are taken as tightly packed.
  const int stride = a.ByteStride(view) > 0 ? a.ByteStride(view) : size * comps;
  const size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride: three float triples at stride 32
  // need 2 * 32 + 12 = 76 bytes from the start.
  if (size <= 0 || start + (a.count ? (a.count - 1) * stride + size * comps : 0) > buffer.data.size()) return out;
  out.reserve(a.count * comps);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = buffer.data.data() + start + i * stride;
    for (int c = 0; c < comps; ++c) {
      const unsigned char* q = p + c * size;
      float v = 0;
      switch (a.componentType) {
        // Copied rather than cast, because the bytes may not be aligned for the type.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, q, 4); break;
        // A normalised byte of 51 reads as 0.2, a plain one as 51, which is what joint indices
        // need.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *q / (a.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          v = s / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          uint32_t s;
          std::memcpy(&s, q, 4);
          v = static_cast<float>(s);
          break;
        }
        default: return {};
      }
      out.push_back(v);
    }
  }
  return out;
}

// A full matrix wins over separate parts. Otherwise each glm call multiplies on the right, giving
// translation * rotation * scale, so a point is scaled first and moved last.
Mat4 nodeLocal(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    // Both glTF and glm store columns first, so element 12 lands in m[3][0], the X translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[i]);
    return m;
  }
  Mat4 m(1);
  if (n.translation.size() == 3) m = glm::translate(m, Vec3(n.translation[0], n.translation[1], n.translation[2]));
  // glTF stores x, y, z, w, while the constructor wants w first.
  if (n.rotation.size() == 4)
    m *= glm::mat4_cast(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                             static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  if (n.scale.size() == 3) m = glm::scale(m, Vec3(n.scale[0], n.scale[1], n.scale[2]));
  return m;
}

// World matrices of every node, in the file's space.
std::vector<Mat4> nodeWorlds(const Gltf& g) {
  std::vector<Mat4> world(g.nodes.size(), Mat4(1));
  // The file lists children only, so the links upwards are gathered before any chain can be
  // climbed.
  std::vector<int> parent(g.nodes.size(), -1);
  for (size_t i = 0; i < g.nodes.size(); ++i)
    for (int c : g.nodes[i].children)
      if (c >= 0 && c < static_cast<int>(g.nodes.size())) parent[c] = static_cast<int>(i);
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    Mat4 m = nodeLocal(g.nodes[i]);
    // Each ancestor goes on the left, so it applies after the node's own transform. The climb ends
    // after 64 steps, so a hierarchy that loops back on itself cannot hang the load.
    for (int p = parent[i], guard = 0; p >= 0 && guard < 64; p = parent[p], ++guard) m = nodeLocal(g.nodes[p]) * m;
    world[i] = m;
  }
  return world;
}

// Tangents from the triangles' texture coordinates, for files without them:
// each vertex takes the way u and v grow across its triangles, squared to
// its normal. glTF's v runs down the image while a normal map's up runs up it.
std::vector<Vec4> modelTangents(const ModelMesh& mesh) {
  const size_t n = mesh.vertices.size();
  // Sums over the triangles that share a vertex, which averages their directions.
  std::vector<Vec3> alongU(n, Vec3(0)), alongV(n, Vec3(0));
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const ModelVertex &a = mesh.vertices[i[0]], &b = mesh.vertices[i[1]], &c = mesh.vertices[i[2]];
    const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
    // The v differences are taken backwards, a minus b, to make v grow up the image.
    const Vec2 d1(b.uv.x - a.uv.x, a.uv.y - b.uv.y), d2(c.uv.x - a.uv.x, a.uv.y - c.uv.y);
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (std::abs(det) < 1e-12f) continue;  // no texture stretched across it
    // Solves e1 = d1.x * u + d1.y * v and the same for e2. With texture corners (0,0), (1,0) and
    // (0,1), d1 is (1,0), d2 is (0,-1) and det is -1, so u is e1 and v is -e2: up the image,
    // against an edge that runs down it.
    const Vec3 u = (e1 * d2.y - e2 * d1.y) / det, v = (e2 * d1.x - e1 * d2.x) / det;
    for (uint32_t k : i) {
      alongU[k] += u;
      alongV[k] += v;
    }
  }
  std::vector<Vec4> out(n);
  for (size_t k = 0; k < n; ++k) {
    const Vec3 nrm = mesh.vertices[k].normal;
    // Takes away the part along the normal, leaving a direction in the surface.
    Vec3 t = alongU[k] - nrm * glm::dot(nrm, alongU[k]);
    // With no usable direction left, one square to the normal is made from Y, or from X when the
    // normal is itself close to Y and the cross product would nearly vanish.
    if (glm::length(t) < 1e-8f) t = glm::cross(nrm, std::abs(nrm.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    t = glm::normalize(t);
    // w tells which side the third axis lies on: -1 where the texture is mirrored, so that
    // cross(normal, tangent) points against growing v.
    out[k] = Vec4(t, glm::dot(glm::cross(nrm, t), alongV[k]) < 0 ? -1.0f : 1.0f);
  }
  return out;
}

// Converts one parsed file into the asset it was given, for a single call of read(). It holds
// references only, so the parsed file, the asset and the fault list must outlive it.
class Reader {
 public:
  Reader(const Gltf& g, ModelAsset& out, std::vector<std::string>& faults) : g_(g), out_(out), faults_(faults) {}

  void read() {
    // The order matters: materials check their texture numbers against the textures read, and
    // primitives check materials and joints.
    readTextures();
    readMaterials();
    // Vertex joint numbers are all resolved against this one skin.
    if (!g_.skins.empty()) readSkin(g_.skins[0]);
    const std::vector<Mat4> world = nodeWorlds(g_);
    for (size_t i = 0; i < g_.nodes.size(); ++i) {
      const tinygltf::Node& n = g_.nodes[i];
      if (n.mesh < 0 || n.mesh >= static_cast<int>(g_.meshes.size())) continue;
      // A skinned mesh is placed by its joints alone.
      const bool skinned = n.skin >= 0 && !out_.joints.empty();
      // A mesh used by several nodes is read once for each, with that node's placement baked into
      // its vertices.
      for (const tinygltf::Primitive& p : g_.meshes[n.mesh].primitives) readPrimitive(p, skinned ? Mat4(1) : world[i], skinned);
    }
    for (const tinygltf::Animation& a : g_.animations) readAnimation(a);
    if (out_.meshes.empty()) faults_.push_back("has no triangle mesh");
  }

 private:
  void readTextures() {
    for (const tinygltf::Texture& t : g_.textures) {
      ModelTexture tex;
      if (t.source >= 0 && t.source < static_cast<int>(g_.images.size())) {
        const tinygltf::Image& img = g_.images[t.source];
        const int comps = img.component;
        // The byte count is checked against the size claimed, since the copy below indexes by
        // width, height and channels.
        if (img.bits == 8 && comps >= 1 && comps <= 4 &&
            img.image.size() == static_cast<size_t>(img.width) * img.height * comps) {
          tex.width = img.width;
          tex.height = img.height;
          tex.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
          // Fills out to four channels: one grey byte of 200 becomes 200, 200, 200, 255, and a
          // three-channel pixel gains an alpha of 255.
          for (size_t px = 0; px < static_cast<size_t>(img.width) * img.height; ++px)
            for (int c = 0; c < 4; ++c)
              tex.rgba[px * 4 + c] = c < comps ? img.image[px * comps + c] : (c == 3 ? 255 : img.image[px * comps]);
        } else {
          faults_.push_back("image " + std::to_string(t.source) + " is not 8-bit (1 to 4 channels)");
        }
      }
      // Pushed even when nothing could be read, so texture numbers still match the file's;
      // usable() then turns the empty one down by its width.
      out_.textures.push_back(std::move(tex));
    }
  }

  bool usable(int texture) const {
    return texture >= 0 && texture < static_cast<int>(out_.textures.size()) && out_.textures[texture].width > 0;
  }

  void readMaterials() {
    for (const tinygltf::Material& m : g_.materials) {
      ModelMaterial mat;
      mat.name = m.name;
      const auto& pbr = m.pbrMetallicRoughness;
      if (pbr.baseColorFactor.size() == 4)
        mat.baseColor = Vec4(pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]);
      mat.metallic = static_cast<float>(pbr.metallicFactor);
      mat.roughness = static_cast<float>(pbr.roughnessFactor);
      const int t = pbr.baseColorTexture.index;
      if (usable(t)) mat.texture = t;
      if (usable(m.normalTexture.index)) mat.normalTexture = m.normalTexture.index;
      out_.materials.push_back(mat);
    }
    // Primitives with a missing or bad material number fall back to 0, so there has to be at least
    // one.
    if (out_.materials.empty()) out_.materials.push_back({"default"});
  }

  void readSkin(const tinygltf::Skin& skin) {
    // The whole skin is given up, not cut short. With no joints left, its meshes are placed by
    // their nodes like unskinned ones.
    if (skin.joints.size() > static_cast<size_t>(kMaxModelJoints)) {
      faults_.push_back("skin has more than " + std::to_string(kMaxModelJoints) + " joints");
      return;
    }
    const std::vector<float> ib = readFloats(g_, skin.inverseBindMatrices, 16);
    // Joints keep the skin's order, because the vertices' joint numbers are positions in that list
    // and not node numbers.
    for (size_t j = 0; j < skin.joints.size(); ++j) {
      const tinygltf::Node& n = g_.nodes[skin.joints[j]];
      ModelJoint joint;
      joint.name = n.name;
      // When the matrices are missing or too few, the remaining joints keep ModelJoint's default.
      if (ib.size() >= (j + 1) * 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = ib[j * 16 + i];
        joint.inverseBind = mirror(m);
      }
      if (n.translation.size() == 3) joint.restPosition = mirror(Vec3(n.translation[0], n.translation[1], n.translation[2]));
      if (n.rotation.size() == 4)
        joint.restRotation = mirror(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                         static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
      out_.joints.push_back(joint);
    }
  }

  int attribute(const tinygltf::Primitive& p, const char* name) const {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
  }

  // Turns one primitive into a ModelMesh in the game's space. The mesh is added only at the very
  // end, so a fault that returns early leaves none of it in the asset's list.
  void readPrimitive(const tinygltf::Primitive& p, const Mat4& place, bool skinned) {
    // tinygltf marks an unset mode with -1, taken here as glTF's default, a triangle list.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
      faults_.push_back("a primitive is not a triangle list (mode " + std::to_string(p.mode) + ")");
      return;
    }
    const std::vector<float> pos = readFloats(g_, attribute(p, "POSITION"), 3);
    const size_t count = pos.size() / 3;
    if (count == 0) {
      faults_.push_back("a primitive has no positions");
      return;
    }
    const std::vector<float> nor = readFloats(g_, attribute(p, "NORMAL"), 3);
    const std::vector<float> uv = readFloats(g_, attribute(p, "TEXCOORD_0"), 2);
    const std::vector<float> jnt = skinned ? readFloats(g_, attribute(p, "JOINTS_0"), 4) : std::vector<float>{};
    const std::vector<float> wgt = skinned ? readFloats(g_, attribute(p, "WEIGHTS_0"), 4) : std::vector<float>{};
    // Normals need the inverse transpose to stay square to the surface under uneven scale: with X
    // scaled by 2, (1, 1, 0) turns towards (0.5, 1, 0), not (2, 1, 0).
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));

    ModelMesh mesh;
    mesh.material = p.material >= 0 && p.material < static_cast<int>(out_.materials.size()) ? p.material : 0;
    mesh.vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
      ModelVertex& v = mesh.vertices[i];
      // Placed first and mirrored second, as the node matrices are in the file's space.
      v.position = mirror(Vec3(place * Vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1)));
      v.normal = nor.size() == pos.size()
                     ? mirror(glm::normalize(normalPlace * Vec3(nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2])))
                     : Vec3(0, 1, 0);
      v.uv = uv.size() == count * 2 ? Vec2(uv[i * 2], uv[i * 2 + 1]) : Vec2(0);
      // The default for a mesh without usable skin data: wholly on joint 0.
      v.weights = Vec4(1, 0, 0, 0);
      std::fill(std::begin(v.joints), std::end(v.joints), uint8_t{0});
      if (jnt.size() == count * 4 && wgt.size() == count * 4) {
        float sum = 0;
        for (int c = 0; c < 4; ++c) {
          const auto j = static_cast<size_t>(jnt[i * 4 + c]);
          // A number past the joints read becomes 0, so later lookups by it stay within the list.
          v.joints[c] = static_cast<uint8_t>(j < out_.joints.size() ? j : 0);
          v.weights[c] = wgt[i * 4 + c];
          sum += v.weights[c];
        }
        // Scaled to add up to 1: weights 0.5 and 0.3 become 0.625 and 0.375. With a sum near zero
        // the first joint takes everything, avoiding a division by it.
        v.weights = sum > 1e-6f ? v.weights / sum : Vec4(1, 0, 0, 0);
      }
      // The bounds start at the first vertex while no mesh has been kept; starting from the
      // default would draw a point that may not belong to the model into them.
      if (out_.triangles == 0 && out_.meshes.empty() && i == 0) out_.boundsMin = out_.boundsMax = v.position;
      out_.boundsMin = glm::min(out_.boundsMin, v.position);
      out_.boundsMax = glm::max(out_.boundsMax, v.position);
    }
    std::vector<float> idx = readFloats(g_, p.indices, 1);
    // Without an index list the vertices are used in order, three to a triangle.
    if (p.indices < 0) {
      idx.resize(count);
      for (size_t i = 0; i < count; ++i) idx[i] = static_cast<float>(i);
    }
    // One or two indices left over at the end make no triangle and are ignored.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const auto a = static_cast<uint32_t>(idx[t]), b = static_cast<uint32_t>(idx[t + 1]), c = static_cast<uint32_t>(idx[t + 2]);
      if (a >= count || b >= count || c >= count) {
        faults_.push_back("a primitive has an index past its vertices");
        return;
      }
      // Mirrored, so the winding turns round.
      mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
    // Only a normal map needs tangents, so other meshes leave the list empty.
    if (out_.materials[mesh.material].normalTexture >= 0) {
      const std::vector<float> tan = readFloats(g_, attribute(p, "TANGENT"), 4);
      if (tan.size() == count * 4) {
        // Mirrored like the normals; the mirror also turns the map's side.
        for (size_t i = 0; i < count; ++i)
          mesh.tangents.push_back(Vec4(mirror(glm::mat3(place) * Vec3(tan[i * 4], tan[i * 4 + 1], tan[i * 4 + 2])),
                                       -tan[i * 4 + 3]));
      } else {
        // Works from vertices already placed and mirrored, so its result needs no mirroring of its
        // own.
        mesh.tangents = modelTangents(mesh);
      }
    }
    out_.triangles += static_cast<int>(mesh.indices.size() / 3);
    out_.meshes.push_back(std::move(mesh));
  }

  void readAnimation(const tinygltf::Animation& a) {
    ModelAnimation anim;
    anim.name = a.name;
    if (a.extras.Has("wrap") && a.extras.Get("wrap").IsString()) anim.wrap = a.extras.Get("wrap").Get<std::string>();
    for (const tinygltf::AnimationChannel& ch : a.channels) {
      if (ch.target_node < 0 || ch.target_node >= static_cast<int>(g_.nodes.size()) || ch.sampler < 0 ||
          ch.sampler >= static_cast<int>(a.samplers.size()))
        continue;
      const tinygltf::AnimationSampler& s = a.samplers[ch.sampler];
      ModelChannel out;
      // Kept by name, not number, so the channel no longer depends on this file's node order.
      out.node = g_.nodes[ch.target_node].name;
      out.times = readFloats(g_, s.input, 1);
      const bool rotation = ch.target_path == "rotation";
      // Left before the size check below, so morph target channels are dropped without a fault.
      if (!rotation && ch.target_path != "translation" && ch.target_path != "scale") continue;  // weights
      out.property = rotation ? ModelChannel::Property::Rotation
                     : ch.target_path == "translation" ? ModelChannel::Property::Translation
                                                        : ModelChannel::Property::Scale;
      const std::vector<float> values = readFloats(g_, s.output, rotation ? 4 : 3);
      // Cubic splines carry in- and out-tangents around each value.
      const bool cubic = s.interpolation == "CUBICSPLINE";
      // Two cubic rotation keys need 2 * 4 * 3 = 24 floats, two plain ones 8.
      const size_t comps = rotation ? 4 : 3, perKey = cubic ? 3 : 1;
      if (out.times.empty() || values.size() != out.times.size() * comps * perKey) {
        faults_.push_back("animation \"" + a.name + "\" has a channel whose keys and values disagree");
        continue;
      }
      for (size_t k = 0; k < out.times.size(); ++k) {
        // For cubic keys this steps over the in-tangent: key 1 of a rotation starts at (1 * 3 + 1)
        // * 4 = 16. The tangents themselves are not kept.
        const float* v = &values[(k * perKey + (cubic ? 1 : 0)) * comps];
        // Rotations and translations are mirrored, but a scale along each axis is the same on
        // either side of the mirror.
        if (rotation) out.rotations.push_back(glm::normalize(mirror(Quat(v[3], v[0], v[1], v[2]))));
        else if (out.property == ModelChannel::Property::Translation) out.vectors.push_back(mirror(Vec3(v[0], v[1], v[2])));
        else out.vectors.push_back(Vec3(v[0], v[1], v[2]));
      }
      // The length is the latest final key of the channels kept, counting on the key times being
      // in ascending order.
      anim.length = std::max(anim.length, out.times.back());
      anim.channels.push_back(std::move(out));
    }
    out_.animations.push_back(std::move(anim));
  }

  const Gltf& g_;
  ModelAsset& out_;
  std::vector<std::string>& faults_;
};

// The outcome of one read. Both parts can be filled, when some of the file was faulty but a mesh
// came through.
struct Loaded {
  std::shared_ptr<ModelAsset> model;
  std::vector<LoadError> errors;
};

Loaded readFile(const std::string& file, const std::string& name) {
  Loaded out;
  tinygltf::TinyGLTF loader;
  Gltf g;
  std::string err, warn;
  if (!loader.LoadBinaryFromFile(&g, &err, &warn, file)) {
    out.errors.push_back({file, "", err.empty() ? "cannot be read as glTF binary" : err});
    return out;
  }
  auto model = std::make_shared<ModelAsset>();
  model->name = name;
  model->file = file;
  std::vector<std::string> faults;
  Reader(g, *model, faults).read();
  for (const std::string& f : faults) out.errors.push_back({file, "", f});
  // A model without a single mesh is dropped here, leaving only its errors.
  if (!model->meshes.empty()) out.model = std::move(model);
  return out;
}

}  // namespace

// The first of several with the same name is found. The pointer is into this asset, so it lasts no
// longer than the asset does.
const ModelAnimation* ModelAsset::animation(const std::string& n) const {
  for (const ModelAnimation& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

const ModelMaterial* ModelAsset::material(const std::string& n) const {
  for (const ModelMaterial& m : materials)
    if (m.name == n) return &m;
  return nullptr;
}

// The position returned is the same number the vertices use for that joint.
int ModelAsset::joint(const std::string& n) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == n) return static_cast<int>(i);
  return -1;
}

namespace {
// By file, read once and kept, a failure too.
std::map<std::string, Loaded>& cache() {
  static std::map<std::string, Loaded> files;
  return files;
}
}  // namespace

ModelPtr loadModel(const std::string& contentDir, const std::string& name, std::vector<LoadError>& errors) {
  // Names come from data; one that could climb out of the folder is refused.
  if (!plainWord(name)) {
    errors.push_back({contentDir + "/models", "", "model name \"" + name + "\" must be a plain word (letters, digits, _ and -)"});
    return nullptr;
  }
  const std::string file = contentDir + "/models/" + name + ".glb";
  auto it = cache().find(file);
  // A file that failed is not tried again on the next call, even if it has changed since.
  if (it == cache().end()) it = cache().emplace(file, readFile(file, name)).first;
  // The stored errors are handed to every caller that asks, not just the one that caused the read.
  errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
  return it->second.model;
}

void releaseGeometry(const ModelAsset& uploaded) {
  auto it = cache().find(uploaded.file);
  // Only the very object in the cache is emptied; a copy from rereadModel has the same file name
  // but is left alone.
  if (it == cache().end() || it->second.model.get() != &uploaded) return;
  ModelAsset* model = it->second.model.get();
  // Swapped with empty vectors: clearing would keep their capacity.
  for (ModelMesh& m : model->meshes) {
    std::vector<ModelVertex>().swap(m.vertices);
    std::vector<uint32_t>().swap(m.indices);
    std::vector<Vec4>().swap(m.tangents);
  }
  for (ModelTexture& t : model->textures) std::vector<uint8_t>().swap(t.rgba);
  // Mesh and texture entries stay in place with their data gone, so this flag is how to tell them
  // from ones that were empty in the file.
  model->geometryReleased = true;
}

// Gets a shared owner back from a plain reference, or null when the cache holds another object, or
// none, for that file.
ModelPtr cachedModel(const ModelAsset& model) {
  auto it = cache().find(model.file);
  return it != cache().end() && it->second.model.get() == &model ? it->second.model : nullptr;
}

void releaseUnusedModels() {
  // A count of 1 means the cache is the last owner; the next loadModel reads that file afresh.
  // Failed entries have no model and stay, with their errors.
  std::erase_if(cache(), [](const auto& entry) { return entry.second.model && entry.second.model.use_count() == 1; });
}

// Goes past the cache both ways: the caller gets a separate, full copy, and the released one stays
// as it is for those who hold it.
ModelPtr rereadModel(const ModelAsset& released, std::vector<LoadError>& errors) {
  Loaded read = readFile(released.file, released.name);
  errors.insert(errors.end(), read.errors.begin(), read.errors.end());
  return read.model;
}

}  // namespace fo
