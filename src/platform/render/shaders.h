#pragma once
// GLSL bodies of the renderer's programs, without a #version line (see
// GlProgram). Attribute locations are fixed here and in the passes.
#include <string_view>

namespace fo::shaders {

// Meshes and terrain: 0 position, 1 normal, 2 vertex colour, 3-6 model
// matrix columns (per instance), 7 tint (per instance).
extern const std::string_view kLitVertex, kLitFragment;
// Models: 0 position, 1 normal, 2 uv, 3 joints (integers), 4 weights; the
// bone palette in the uniform block "Bones" (kMaxModelJoints matrices);
// the lit fragment with kTexturedDefine in front.
extern const std::string_view kModelVertex;
inline constexpr std::string_view kTexturedDefine = "#define TEXTURED\n";
// Full-screen sky gradient; no attributes (gl_VertexID).
extern const std::string_view kSkyVertex, kSkyFragment;
// Billboards: 0 corner, 1 centre and size, 2 colour (both per instance).
extern const std::string_view kParticleVertex, kParticleFragment;
// UI shapes and glyphs: 0 corner, 1 rect, 2 colour, 3 shape/fill/amount/rotation, 4 glyph uv.
extern const std::string_view kUiVertex, kUiFragment;

}  // namespace fo::shaders
