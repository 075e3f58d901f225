/*
 * Turns a list of mesh renderers into instanced draws for one view. collect culls them and sorts
 * the survivors into opaque batches and a depth-ordered transparent list; the draw methods then
 * only read those, so they show the view collected last. Every draw goes through drawRun, which
 * refills the one shared instance buffer and fetches the mesh by key, building it on first use.
 */
#include "platform/render/mesh_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh_data.h"

namespace fo {
namespace {
// Capsules are shared per tenth of height/diameter, from 1 to 10.
constexpr float kCapsuleSteps = 10;

uint32_t meshKey(MeshKind kind, Vec3 size) {
  uint32_t ratio = 0;
  if (kind == MeshKind::Capsule) {
    const float r = size.x > 1e-6f ? size.y / size.x : 1;
    ratio = static_cast<uint32_t>(std::lround(std::clamp(r, 1.0f, 10.0f) * kCapsuleSteps));
  }
  return static_cast<uint32_t>(kind) << 16 | ratio;
}

// From the unit primitive to the renderer's meshSize.
Vec3 primitiveScale(MeshKind kind, Vec3 s) {
  switch (kind) {
    case MeshKind::Sphere: return {s.x, s.x, s.x};
    case MeshKind::Capsule:
    case MeshKind::Cylinder:
    case MeshKind::Cone: return {s.x, s.y, s.x};
    case MeshKind::Plane: return {s.x, 1, s.z};
    case MeshKind::Star: return {s.x, s.y, 1};
    case MeshKind::Box: break;
  }
  return s;
}

std::vector<GpuVertex> toGpu(const MeshData& m) {
  std::vector<GpuVertex> out;
  out.reserve(m.vertices.size());
  for (const MeshVertex& v : m.vertices) out.push_back({v.position, v.normal, {255, 255, 255, 255}});
  return out;
}
}  // namespace

MeshPass::MeshPass() = default;
MeshPass::~MeshPass() = default;

// Undoes meshKey's packing: a low half of 18 becomes 1.8 again. The map creates an empty slot for
// a new key, which is filled here once.
const GlMesh& MeshPass::meshFor(uint32_t key) {
  auto& slot = meshes_[key];
  if (!slot) {
    const auto kind = static_cast<MeshKind>(key >> 16);
    const MeshData data = buildPrimitive(kind, static_cast<float>(key & 0xffff) / kCapsuleSteps);
    slot = std::make_unique<GlMesh>(toGpu(data), data.indices, &instances_);
  }
  return *slot;
}

void MeshPass::collect(const View& view, const std::vector<MeshRenderer*>& renderers, std::vector<bool>* seen) {
  // Batches are emptied but not erased, so some may stay empty for this view; drawRun skips those.
  for (auto& [key, batch] : opaque_) batch.instances.clear();
  transparent_.clear();
  if (seen) seen->assign(renderers.size(), false);

  for (size_t i = 0; i < renderers.size(); ++i) {
    const MeshRenderer& r = *renderers[i];
    if (!r.isActiveAndEnabled() || !view.camera.drawsLayer(r.object().layer)) continue;
    const MeshKind kind = r.kind();
    const Mat4 model = glm::scale(r.transform().localToWorld(), primitiveScale(kind, r.meshSize));
    // Every primitive fits the unit cube, whose corners bound it after the model matrix.
    const Vec3 center(model[3]);
    // The matrix columns are the edges of the transformed cube, and half its diagonal is the
    // radius: edges of length 1 give 0.5 * sqrt(3), about 0.87.
    const float radius = 0.5f * std::sqrt(glm::dot(Vec3(model[0]), Vec3(model[0])) +
                                          glm::dot(Vec3(model[1]), Vec3(model[1])) +
                                          glm::dot(Vec3(model[2]), Vec3(model[2])));
    if (radius < view.minRadius || !view.frustum.intersectsSphere(center, radius)) continue;
    if (seen) (*seen)[i] = true;

    const Color c = r.finalColor();
    const MeshInstance instance{model, {c.r, c.g, c.b, c.a}};
    const uint32_t key = meshKey(kind, r.meshSize);
    if (r.transparent) {
      transparent_.push_back({glm::dot(center - view.position, view.forward), key, r.unlit, instance});
    } else {
      // The lowest bit separates lit from unlit, so the same mesh gets one batch for each.
      Batch& b = opaque_[static_cast<uint64_t>(key) << 1 | (r.unlit ? 1 : 0)];
      b.mesh = key;
      b.unlit = r.unlit;
      b.instances.push_back(instance);
    }
  }
  // Farthest first, as blending needs; equal depths keep the order of `renderers`.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
}

void MeshPass::drawRun(const GlProgram& lit, uint32_t mesh, bool unlit, const std::vector<MeshInstance>& instances,
                       DrawCount& count) {
  if (instances.empty()) return;
  lit.set("uUnlit", unlit ? 1.0f : 0.0f);
  // Each run overwrites the instances of the one before, so the upload must come directly before
  // its own draw.
  instances_.upload(instances);
  const GlMesh& m = meshFor(mesh);
  const int n = static_cast<int>(instances.size());
  m.drawInstanced(n);
  count.addDraw(m.indexCount(), m.vertexCount(), n);
}

DrawCount MeshPass::drawOpaque(const GlProgram& lit) {
  DrawCount count;
  for (const auto& [key, batch] : opaque_) drawRun(lit, batch.mesh, batch.unlit, batch.instances, count);
  return count;
}

DrawCount MeshPass::drawShadowCasters(const GlProgram& depth) {
  DrawCount count;
  for (const auto& [key, batch] : opaque_)
    if (!batch.unlit) drawRun(depth, batch.mesh, false, batch.instances, count);
  return count;
}

DrawCount MeshPass::drawTransparent(const GlProgram& lit) {
  DrawCount count;
  // Neighbours in depth order that share a mesh and material go in one draw.
  size_t i = 0;
  // Only neighbours merge, because moving an instance would break the depth order: box, box,
  // sphere, box takes three draws, not two.
  while (i < transparent_.size()) {
    const Transparent& first = transparent_[i];
    run_.clear();
    for (; i < transparent_.size() && transparent_[i].mesh == first.mesh && transparent_[i].unlit == first.unlit; ++i)
      run_.push_back(transparent_[i].instance);
    drawRun(lit, first.mesh, first.unlit, run_, count);
  }
  return count;
}

}  // namespace fo
