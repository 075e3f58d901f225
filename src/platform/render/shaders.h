#pragma once
// GLSL bodies of the renderer's programs, without a #version line (see
// GlProgram). Attribute locations are fixed here and in the passes.
#include <string>
#include <string_view>

namespace fo::shaders {

// The lit programs are put together from pieces (litVertexSource,
// litFragmentSource): the shared lighting and fog, the vertex outputs, then
// a body. Defines in front choose the variant: VERTEX_LIGHTS, SHADOWS with
// SHADOW_TAPS, TERRAIN_DETAIL, TEXTURED, and DEPTH_ONLY for shadow casters.
extern const std::string_view kLightingGlsl, kLitVertexOutputs;
// Meshes and terrain: 0 position, 1 normal, 2 vertex colour, 3-6 model
// matrix columns (per instance), 7 tint (per instance).
extern const std::string_view kLitVertex, kLitFragment, kDepthFragment;
// Models: 0 position, 1 normal, 2 uv, 3 joints (integers), 4 weights; the
// bone palette in the uniform block "Bones" (kMaxModelJoints matrices);
// the lit fragment with TEXTURED defined.
extern const std::string_view kModelVertex;
// A skinned model's outline: its skin pushed out along the normals by
// uWidth metres, in the flat uColor (drawn with its near side culled, only
// the rim beyond the model shows). The model's attributes and bones.
extern const std::string_view kOutlineVertex, kOutlineFragment;
// Full-screen sky gradient with the sun's disc (and, with CLOUDS, clouds);
// no attributes (gl_VertexID).
extern const std::string_view kSkyVertex, kSkyFragment;
// Billboards: 0 corner, 1 centre and size, 2 colour (both per instance).
extern const std::string_view kParticleVertex, kParticleFragment;
// UI shapes and glyphs: 0 corner, 1 rect, 2 colour, 3 shape/fill/amount/rotation, 4 glyph uv.
extern const std::string_view kUiVertex, kUiFragment;

// `defines` (lines of "#define ...") then the shared pieces and `body`.
std::string litVertexSource(std::string_view defines, std::string_view body);
std::string litFragmentSource(std::string_view defines);

}  // namespace fo::shaders
