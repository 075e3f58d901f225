/*
 * Each draw runs in two steps. collect() walks the live model renderers, culls them, picks a model
 * by distance and sorts them into unskinned instances and skinned models; drawCollected() then
 * sends matrices and bone palettes to the GPU and draws through drawMeshes(). upload() makes a
 * model's GPU copy on its first draw, and the camera's draw and the shadow casters' draw share it.
 * The gathered lists, the current programs and the one in use are members that carry over between
 * the steps, so a collect() has to come right before its drawCollected(). The GL context must be
 * current throughout, constructor and destructor included.
 */
#include "platform/render/model_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/engine/object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_mesh.h"
#include "platform/render/gl_program.h"
#include "platform/render/live_list.h"
#include "platform/render/model_renderer.h"

namespace fo {
namespace {
constexpr GLuint kBonesBinding = 0;
constexpr GLuint kInstanceAttribute = 5;  // the instance matrix's columns take 5 to 8
constexpr GLuint kTangentAttribute = 9;
constexpr GLenum kNormalMapUnit = GL_TEXTURE3;
// With a buffer bound, GL reads the pointer argument of an attribute call as a byte offset into
// that buffer.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Leaves the new texture bound to the active unit. Four bytes a texel keep rows on GL's default
// unpack alignment of 4 at any width, and the mipmaps are needed because the minifying filter
// reads them.
unsigned makeTexture(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

// Points the instance matrix at `first` matrices into the bound array buffer.
void pointInstances(size_t first) {
  // A matrix attribute takes four slots, one a column. With 64-byte matrices and 16-byte columns,
  // column 2 of matrix 3 starts at 3 * 64 + 2 * 16 = 224. The pointers are recorded in the bound
  // vertex array, so that has to be the mesh's own.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          offset(first * sizeof(Mat4) + c * sizeof(Vec4)));
}

// The margin below 1 keeps rounding in the multiplied alphas from sending an opaque material to
// the blended pass; 254/255, about 0.996, does count as blended.
bool blended(Vec4 color) { return color.a < 0.999f; }
bool outlined(const ModelRenderer& r, const View& view) {
  if (r.outlineWidth <= 0) return false;
  // An outlineDistance of 0 or less means no limit.
  const float d = view.outlineDistance;
  return d <= 0 || glm::distance(r.transform().position(), view.position) <= d;
}
// The sort in drawCollected() orders by these same three keys, which puts equal instances side by
// side. A key added to one must be added to the other, or batches split or mix.
bool sameBatch(const auto& a, const auto& b) { return a.asset == b.asset && a.tint == b.tint && a.carried == b.carried; }

bool carriedBy(const Object& o, const Object& holder) {
  // The walk starts at the parent, so the holder does not count as carried by itself.
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p == &holder) return true;
  return false;
}
}  // namespace

// The bone buffer gets its full size once and later writes replace its front part, so a palette
// may hold at most kMaxModelJoints matrices; collect() skips models with more. The single white
// texel leaves a material's colour unchanged when multiplied in.
ModelPass::ModelPass() {
  glGenBuffers(1, &bones_);
  glBindBuffer(GL_UNIFORM_BUFFER, bones_);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * kMaxModelJoints, nullptr, GL_STREAM_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glGenBuffers(1, &instanceBuffer_);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, white);
}

ModelPass::~ModelPass() {
  for (auto& [asset, gpu] : models_) deleteGpu(*gpu);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &bones_);
}

void ModelPass::deleteGpu(GpuModel& gpu) {
  for (GpuMesh& m : gpu.meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    // Zero means the mesh had no tangents. The texture list may hold zeros too, which
    // glDeleteTextures ignores.
    if (m.tangents) glDeleteBuffers(1, &m.tangents);
    glDeleteBuffers(1, &m.ibo);
  }
  if (!gpu.textures.empty()) glDeleteTextures(static_cast<GLsizei>(gpu.textures.size()), gpu.textures.data());
}

void ModelPass::freeUnused() {
  std::erase_if(models_, [](auto& entry) {
    GpuModel& gpu = *entry.second;
    // One renderer still holding the model makes the count 3, and the entry stays.
    if (!gpu.asset || gpu.asset.use_count() > 2) return false;  // 2: the cache and this pass
    // GpuModel has no destructor that frees GL objects, so they must go before the entry is
    // erased.
    deleteGpu(gpu);
    return true;
  });
}

const ModelPass::GpuModel& ModelPass::upload(const ModelAsset& asset) {
  // The key is the asset's address, so a low-detail model gets an entry of its own.
  auto& slot = models_[&asset];
  if (slot) return *slot;
  slot = std::make_unique<GpuModel>();
  slot->asset = cachedModel(asset);
  // Another renderer had it first and let its geometry go: read it again.
  ModelPtr reread;
  if (asset.geometryReleased) {
    std::vector<LoadError> errors;
    reread = rereadModel(asset, errors);
  }
  // Only textures and meshes come from the reread copy; joints and materials are still taken from
  // `asset`. `reread` lives to the end of the function and so keeps this reference valid.
  const ModelAsset& source = reread ? *reread : asset;
  // A texture without pixels still takes a slot, holding 0, so that the materials' texture indices
  // stay right.
  for (const ModelTexture& t : source.textures)
    slot->textures.push_back(t.width > 0 ? makeTexture(t.width, t.height, t.rgba.data()) : 0);
  for (const ModelMesh& m : source.meshes) {
    GpuMesh g;
    g.indexCount = static_cast<int>(m.indices.size());
    g.vertexCount = static_cast<int>(m.vertices.size());
    g.material = m.material;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(ModelVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The element buffer's binding belongs to the vertex array, so it is made while g.vao is
    // bound. uploadIndices() picks the index type, which the draw calls must pass on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    g.indexType = uploadIndices(m.indices, m.vertices.size());
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride, offset(offsetof(ModelVertex, joints)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(ModelVertex, weights)));
    if (!m.tangents.empty()) {
      glGenBuffers(1, &g.tangents);
      glBindBuffer(GL_ARRAY_BUFFER, g.tangents);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.tangents.size() * sizeof(Vec4)), m.tangents.data(),
                   GL_STATIC_DRAW);
      glEnableVertexAttribArray(kTangentAttribute);
      glVertexAttribPointer(kTangentAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vec4), nullptr);
    }
    // A skinned model's instance matrix stays the constant identity draw() sets.
    if (asset.joints.empty()) {
      // The divisor of 1 moves on one matrix per instance instead of per vertex. Refilling
      // instanceBuffer_ each draw keeps its name, so what is recorded here stays valid and
      // drawMeshes() just moves the offsets.
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kInstanceAttribute + c);
        glVertexAttribDivisor(kInstanceAttribute + c, 1);
      }
      pointInstances(0);
    }
    glBindVertexArray(0);
    slot->meshes.push_back(g);
  }
  // This has to follow the loops, which read the asset's own vectors when nothing was reread.
  releaseGeometry(asset);  // the driver keeps its own copy
  return *slot;
}

void ModelPass::drawMeshes(const ModelAsset& asset, Vec4 tint, Materials which, size_t first, int count,
                           DrawCount& drawn) {
  const GpuModel& gpu = upload(asset);
  for (const GpuMesh& m : gpu.meshes) {
    const ModelMaterial& mat = asset.materials[m.material];
    // The choice between opaque and blended falls on the product: a material of alpha 1 under a
    // tint of alpha 0.5 comes to 0.5 and waits for the blended pass. One model can thus have
    // meshes in both.
    const Vec4 color = mat.baseColor * tint;
    if (which != Materials::All && blended(color) != (which == Materials::Blended)) continue;
    const bool bent = normalMapped_ && m.tangents && mat.normalTexture >= 0;
    // The normal-mapped program needs tangents, a normal map and the program itself; failing any
    // of them, the mesh falls back to textured or flat. For shadow casters both of those are the
    // depth program, so no switch happens.
    const GlProgram* program = bent ? normalMapped_ : mat.texture >= 0 ? textured_ : flat_;
    if (program != inUse_) {
      program->use();
      inUse_ = program;
    }
    program->set("uColor", color);
    // Unit 0 is made active again because the base map's bind below goes to whichever unit is
    // active.
    if (bent) {
      glActiveTexture(kNormalMapUnit);
      glBindTexture(GL_TEXTURE_2D, gpu.textures[mat.normalTexture]);
      glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, mat.texture >= 0 ? gpu.textures[mat.texture] : white_);
    glBindVertexArray(m.vao);
    if (count > 0) {
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      // The instanced call has no argument for a first instance, so the batch's start is set by
      // moving the attribute pointers. That needs both the vertex array and the instance buffer
      // bound.
      pointInstances(first);
      glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, m.indexType, nullptr, count);
    } else {
      glDrawElements(GL_TRIANGLES, m.indexCount, m.indexType, nullptr);
    }
    // A skinned draw passes count 0 but still draws one copy.
    drawn.addDraw(m.indexCount, m.vertexCount, std::max(count, 1));
  }
}

// Reads the palette left in the bone buffer by the model's own draw, so it must run before the
// next model's palette is written.
void ModelPass::drawOutline(const ModelRenderer& r, const View& view, const GlProgram& program, DrawCount& drawn) {
  program.use();
  // Recording the switch makes the next drawMeshes() go back to its own program; otherwise it
  // would draw with this one.
  inUse_ = &program;
  program.set("uViewProj", view.viewProjection);
  program.set("uWidth", r.outlineWidth);
  const Color c = r.outlineColor;
  program.set("uColor", Vec4(c.r, c.g, c.b, 1));
  // The left-handed projection turns a model's outward faces clockwise on
  // screen, GL's back faces: culling those leaves the hull's far side.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const GpuMesh& m : upload(*r.model.model).meshes) {
    glBindVertexArray(m.vao);
    glDrawElements(GL_TRIANGLES, m.indexCount, m.indexType, nullptr);
    drawn.addDraw(m.indexCount, m.vertexCount);
  }
  glDisable(GL_CULL_FACE);
}

void ModelPass::collect(const Engine& engine, const View& view, Vec3 eye, bool casters, float minRadius,
                        Stats& stats) {
  instances_.clear();
  skinned_.clear();
  for (ModelRenderer* r : LiveList<ModelRenderer>::all()) {
    if (&r->engine() != &engine || !r->isActiveAndEnabled() || !r->model) continue;
    if (!view.camera.drawsLayer(r->object().layer)) continue;
    const ModelAsset& full = *r->model.model;
    if (full.joints.size() > static_cast<size_t>(kMaxModelJoints)) continue;  // refused at load by the check
    // The rest pose's bounds, grown by half for limbs thrown about.
    const Mat4 world = r->transform().localToWorld();
    // The bounds' centre is moved to world space as a point (w = 1), so the object's translation
    // counts.
    const Vec3 center(world * Vec4((full.boundsMin + full.boundsMax) * 0.5f, 1));
    const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    // Half the diagonal would enclose the box, and 0.75 is that times 1.5: bounds of 2 x 1 x 2
    // have a diagonal of 3 and get 2.25 instead of 1.5. The longest axis's scale keeps the sphere
    // large enough under uneven scaling.
    const float radius = 0.75f * glm::length(full.boundsMax - full.boundsMin) * scale;
    if (radius < minRadius || !view.frustum.intersectsSphere(center, radius)) continue;
    // The first-person arms and gun the camera carries are drawn nearer
    // the eye than any body holds them: they cast nothing.
    const bool carried = carriedBy(r->object(), view.camera.object());
    if (casters && carried) continue;
    // Beyond the end of the camera's fog it would be the fog's colour throughout.
    const float distance = glm::distance(eye, center);
    // The distance runs from `eye`, not from the view's position: for shadows the view is the
    // sun's, while fog and detail must follow the player's camera.
    const bool fogged = view.camera.fog && view.fogEnd > 0 && distance > view.fogEnd;
    // Pulling every distance in by the quality's scale is pushing the model out by its inverse.
    const ModelAsset* asset = fogged ? nullptr : r->modelAt(distance / view.lodScale);
    // Null means fogged out or past the draw distance. With a lodScale of 0.5, a model 40 m away
    // is looked up as if at 80, so its limits take effect at half their distance.
    if (!asset) {
      ++stats.beyondDrawDistance;
      continue;
    }
    // A shadow is seen softened and from afar, a small picture from afar: the low-detail model will do.
    if ((casters || view.coarse) && asset == &full)
      if (const ModelAsset* low = r->modelAt(std::max(distance, r->lodDistance + 1))) asset = low;
    ++stats.instances;
    // Counted after the swap above, so models forced to low detail are included.
    if (asset != &full) ++stats.lowDetail;
    const Color c = r->color, t = r->tintColor;
    // Depth has no colour: every copy of a model casts in one batch.
    const Vec4 tint = casters ? Vec4(1) : Vec4(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a);
    if (full.joints.empty()) {
      instances_.push_back({asset, tint, world, carried});
    } else {
      // The renderer is kept because pose() is called on it later. The chosen asset need not be:
      // modelAt() does not swap skinned models, so it is `full` here.
      skinned_.push_back({r, tint, carried});
    }
  }
}

ModelPass::Stats ModelPass::draw(const Engine& engine, const View& view, const GlProgram& textured,
                                 const GlProgram& flat, const GlProgram* normalMapped, const GlProgram* outline) {
  Stats stats;
  outline_ = outline;
  collect(engine, view, view.position, false, view.minRadius, stats);
  drawCollected(view, textured, flat, normalMapped, false, stats);
  return stats;
}

ModelPass::Stats ModelPass::drawCasters(const Engine& engine, const View& sun, Vec3 eye, float minRadius,
                                        const GlProgram& depth) {
  Stats stats;
  // Clears what an earlier draw() left, since drawCollected() reads the member.
  outline_ = nullptr;
  collect(engine, sun, eye, true, minRadius, stats);
  drawCollected(sun, depth, depth, nullptr, true, stats);
  return stats;
}

void ModelPass::drawCollected(const View& view, const GlProgram& textured, const GlProgram& flat, const GlProgram* normalMapped,
                              bool casters, Stats& stats) {
  if (instances_.empty() && skinned_.empty()) return;
  // The textured program is made current last, which is what lets inUse_ start out as it.
  // Reordering these blocks would make drawMeshes() skip a switch it needs.
  if (normalMapped) {
    normalMapped->use();
    normalMapped->set("uUnlit", 0.0f);
    normalMapped->set("uBaseMap", 0);
  }
  normalMapped_ = normalMapped;
  flat.use();
  flat.set("uUnlit", 0.0f);
  textured.use();
  textured.set("uUnlit", 0.0f);
  textured.set("uBaseMap", 0);
  textured_ = &textured;
  flat_ = &flat;
  inUse_ = &textured;
  glActiveTexture(GL_TEXTURE0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kBonesBinding, bones_);
  glBindBuffer(GL_UNIFORM_BUFFER, bones_);

  // Copies of one model in one colour sit together, their matrices in one upload.
  std::sort(instances_.begin(), instances_.end(), [](const Instance& a, const Instance& b) {
    // std::less gives unrelated pointers a total order, which the built-in < does not promise.
    if (a.asset != b.asset) return std::less<>()(a.asset, b.asset);
    for (int i = 0; i < 4; ++i)
      if (a.tint[i] != b.tint[i]) return a.tint[i] < b.tint[i];
    return a.carried < b.carried;
  });
  // Same order as instances_, so an instance's index is also its matrix's index and a batch can
  // pass `begin` as its first matrix.
  matrices_.clear();
  for (const Instance& i : instances_) matrices_.push_back(i.world);
  if (!matrices_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(matrices_.size() * sizeof(Mat4)), matrices_.data(),
                 GL_STREAM_DRAW);
  }
  const Mat4 identity(1);
  auto batches = [&](Materials which) {
    if (instances_.empty()) return;
    // Written anew on each call, because the skinned models drawn between the opaque and blended
    // calls overwrite the palette's first matrix.
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Mat4), &identity);  // the skin of a model without one
    // Each turn takes one run of equal instances: for A A A B the batches are first 0 with count
    // 3, then first 3 with count 1.
    for (size_t begin = 0, end; begin < instances_.size(); begin = end) {
      for (end = begin + 1; end < instances_.size() && sameBatch(instances_[end], instances_[begin]); ++end) {
      }
      const Instance& i = instances_[begin];
      drawMeshes(*i.asset, i.tint, which, begin, static_cast<int>(end - begin), i.carried ? stats.firstPerson : stats.props);
    }
  };
  batches(Materials::Opaque);

  // Skinned meshes leave these attribute arrays disabled, and a disabled array reads the context's
  // current value. Identity there leaves the placing to the bone palette.
  for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kInstanceAttribute + c, &identity[c][0]);
  for (const auto& [r, tint, carried] : skinned_) {
    r->pose(palette_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(palette_.size() * sizeof(Mat4)), palette_.data());
    DrawCount& drawn = carried ? stats.firstPerson : stats.skinned;
    drawMeshes(*r->model.model, tint, Materials::All, 0, 0, drawn);  // fading ones stay drawn as ever
    if (outline_ && outlined(*r, view)) drawOutline(*r, view, *outline_, stats.outlines);
  }
  if (casters) return;  // blended materials leave depth alone: they cast nothing

  // Blended ones (water) read depth but leave it alone.
  glEnable(GL_BLEND);
  // Drawn last, so that opaque props and skinned models already in the depth buffer hide what lies
  // behind them. No blend function is set here; the context's current one applies.
  glDepthMask(GL_FALSE);
  batches(Materials::Blended);
  // Depth writes must come back on: a later depth clear obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace fo
