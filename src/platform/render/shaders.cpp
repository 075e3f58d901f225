/*
 * Holds the GLSL text of the shaders as raw strings and joins the pieces of the lit ones. A lit
 * vertex body works out world position, normal and colour, then calls shadeVertex, which stores
 * ambient, sun and, by variant, fog and the shadow lookup position; kLitFragment multiplies the
 * surface colour by that light and mixes in the fog. Both halves choose their inputs and outputs
 * by the same defines, so a variant has to be built with matching defines on each side. The sky,
 * particle and UI sources stand alone and use none of the shared lighting.
 */
#include "platform/render/shaders.h"

namespace fo::shaders {

// Every lit program (meshes, terrain, models) shares these: hemisphere
// ambient, the sun, up to four point lights and distance fog. The sun and
// the ambient go per vertex everywhere (exact on flat faces, and the
// software rasteriser pays per pixel); point lights and fog go per pixel
// unless VERTEX_LIGHTS asks for them per vertex too.
const std::string_view kLightingGlsl = R"(
uniform vec3 uCameraPos;
uniform vec3 uSkyAmbient;     // light from straight above
uniform vec3 uGroundAmbient;  // light bounced up from the ground
uniform vec3 uLightDir;       // the way the sun's light travels
uniform vec3 uLightColor;     // colour x intensity, black when there is none
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec3 uFog;            // start, end, on
vec3 hemisphereLight(vec3 n) { return mix(uGroundAmbient, uSkyAmbient, 0.5 + 0.5 * n.y); }
vec3 sunLight(vec3 n) { return uLightColor * max(dot(n, -uLightDir), 0.0); }
vec3 pointLights(vec3 world, vec3 n) {
  vec3 light = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 d = uPointPosRange[i].xyz - world;
    float dist = length(d);
    float fade = clamp(1.0 - dist / uPointPosRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
  }
  return light;
}
float fogAmount(vec3 world) {
  return uFog.z * clamp((length(world - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
}
)";

// The vertex half of the lit programs: shadeVertex fills what the fragment
// half reads. DEPTH_ONLY (the shadow map) skips all of it.
const std::string_view kLitVertexOutputs = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifndef DEPTH_ONLY
out vec3 vAmbient;
out vec3 vSun;
#ifdef VERTEX_LIGHTS
out float vFog;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to the shadow map's 0..1 box
uniform float uShadowOffset; // metres along the normal, about a texel
out vec3 vShadow;
#endif
void shadeVertex(vec3 world, vec3 n) {
  vAmbient = hemisphereLight(n);
  vSun = sunLight(n);
#ifdef VERTEX_LIGHTS
  vAmbient += pointLights(world, n);
  vFog = fogAmount(world);
#endif
#ifdef SHADOWS
  // Looked up a little off the surface, so lit faces do not shadow themselves.
  vShadow = (uShadowMatrix * vec4(world + n * uShadowOffset, 1.0)).xyz;
#endif
}
#endif
)";

// This body does not compile alone: its outputs and shadeVertex come from kLitVertexOutputs, and
// shadeVertex does not exist under DEPTH_ONLY, so the call must stay inside the same #ifndef. The
// four model attributes are matrix columns, not rows. Worked normal: with scale (2, 1, 1) and n
// (0.7, 0.7, 0), dividing by the squared scale gives (0.175, 0.7, 0) and the matrix turns that
// into (0.35, 0.7, 0), leaning away from the stretched axis as it should. A sheared matrix would
// break this shortcut. The 1e-8 floor avoids dividing by zero when an axis is scaled to nothing.
const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
uniform mat4 uViewProj;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
#ifndef DEPTH_ONLY
  // For model = rotation * scale, m3 * (n / scale^2) is the inverse
  // transpose at the cost of three dot products.
  mat3 m3 = mat3(model);
  vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
  vNormal = m3 * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = aColor * aTint;
  shadeVertex(world.xyz, normalize(vNormal));
#endif
}
)";

// Models compile it with TEXTURED defined: their base colour map
// multiplies the colour. TERRAIN adds the ground's grain from the detail
// noise at two scales; SHADOWS the sun's shadow map, SHADOW_TAPS (1 or 4)
// filtered lookups of it; NORMAL_MAP (models, per-pixel lighting only) a
// tangent-space normal map bending the normal the sun and lights meet.
const std::string_view kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vAmbient;
in vec3 vSun;
#ifdef VERTEX_LIGHTS
in float vFog;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uBaseMap;
#endif
#ifdef NORMAL_MAP
in vec4 vTangent;
uniform sampler2D uNormalMap;
#endif
#ifdef TERRAIN_DETAIL
uniform sampler2D uDetail;
#endif
#ifdef SHADOWS
in vec3 vShadow;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map, in 0..1 units
// 1 in the light, 0 in full shadow; each lookup compares four texels, so
// four of them soften the edge over two texels. The shadow fades out at
// the box's rim rather than stopping at a line.
float sunShadow() {
  vec3 p = vShadow;
  vec2 rim = abs(p.xy - 0.5) * 2.0;
  float edge = max(rim.x, rim.y);
  if (edge >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 4
  float t = uShadowTexel * 0.75;
  float lit = 0.25 * (texture(uShadowMap, p + vec3(-t, -t, 0.0)) + texture(uShadowMap, p + vec3(t, -t, 0.0)) +
                      texture(uShadowMap, p + vec3(-t, t, 0.0)) + texture(uShadowMap, p + vec3(t, t, 0.0)));
#else
  float lit = texture(uShadowMap, p);
#endif
  return mix(lit, 1.0, smoothstep(0.8, 1.0, edge));
}
#endif
uniform float uUnlit;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb;
#ifdef TEXTURED
  color *= texture(uBaseMap, vUv).rgb;
#endif
#ifdef TERRAIN_DETAIL
  float grain = texture(uDetail, vWorld.xz * 0.21).r * 0.55 + texture(uDetail, vWorld.xz * 0.027).r * 0.45;
  color *= 0.72 + 0.56 * grain;
#endif
  if (uUnlit < 0.5) {
    vec3 normal = normalize(vNormal);
#ifdef NORMAL_MAP
    // The map bends the normal pixel by pixel, so the sun is lit here rather than per vertex.
    vec3 along = normalize(vTangent.xyz - normal * dot(normal, vTangent.xyz));
    vec3 bend = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    normal = normalize(bend.x * along + bend.y * cross(normal, along) * vTangent.w + bend.z * normal);
    vec3 sun = sunLight(normal);
#else
    vec3 sun = vSun;
#endif
#ifdef SHADOWS
    if (sun.r + sun.g + sun.b > 0.0) sun *= sunShadow();  // faces turned away need no lookup
#endif
    vec3 light = vAmbient + sun;
#ifndef VERTEX_LIGHTS
    light += pointLights(vWorld, normal);
#endif
    color *= light;
  }
#ifdef VERTEX_LIGHTS
  color = mix(color, uFogColor, vFog);
#else
  color = mix(color, uFogColor, fogAmount(vWorld));
#endif
  fragColor = vec4(color, vColor.a);
}
)";

// The shadow map keeps depth alone.
const std::string_view kDepthFragment = R"(
void main() {}
)";

// Skinned on the GPU: each vertex blends up to four matrices of the bone
// palette. Props without a skin are instanced instead: their palette is
// the identity and the per-instance matrix places each copy (it is the
// identity for a skinned model).
const std::string_view kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
layout(location = 5) in vec4 aInstance0;
layout(location = 6) in vec4 aInstance1;
layout(location = 7) in vec4 aInstance2;
layout(location = 8) in vec4 aInstance3;
#ifdef NORMAL_MAP
layout(location = 9) in vec4 aTangent;
out vec4 vTangent;
#endif
layout(std140) uniform Bones {
  mat4 uBones[64];
};
uniform mat4 uViewProj;
uniform vec4 uColor;
out vec2 vUv;
void main() {
  mat4 skin = aWeights.x * uBones[aJoints.x] + aWeights.y * uBones[aJoints.y] +
              aWeights.z * uBones[aJoints.z] + aWeights.w * uBones[aJoints.w];
  mat4 instance = mat4(aInstance0, aInstance1, aInstance2, aInstance3);
  vec4 world = instance * (skin * vec4(aPosition, 1.0));
  gl_Position = uViewProj * world;
#ifndef DEPTH_ONLY
  // A prop is scaled unevenly (a tree's crown wider than it is tall):
  // dividing by the squared scales keeps its normals square to the surface.
  mat3 m3 = mat3(instance);
  vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
  vNormal = m3 * ((mat3(skin) * aNormal) / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = uColor;
  vUv = aUv;
#ifdef NORMAL_MAP
  vTangent = vec4(m3 * (mat3(skin) * aTangent.xyz), aTangent.w);
#endif
  shadeVertex(world.xyz, normalize(vNormal));
#endif
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3): one triangle that covers
// the whole screen, so the draw needs three vertices and no buffers. The direction is linear in p,
// so interpolating it is exact: the screen's centre gets uForward and the middle of the right edge
// uForward + uRight. The fragment half normalises it per pixel. With z and w both 1 the sky lies
// at the far plane, depth 1, so a depth test has to accept equal values for it to show over a
// cleared depth buffer.
const std::string_view kSkyVertex = R"(
uniform vec3 uRight;    // camera right x tan(half horizontal fov)
uniform vec3 uUp;       // camera up x tan(half vertical fov)
uniform vec3 uForward;
out vec3 vDirection;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDirection = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sun's disc and glow, and with CLOUDS a layer of cloud drawn from
// the detail noise projected on a plane high overhead, drifting with time.
const std::string_view kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDir;    // towards the sun
uniform vec3 uSunColor;  // black when there is none
uniform vec4 uFogColor;  // rgb, and 1 when the camera has fog
#ifdef CLOUDS
uniform sampler2D uClouds;
uniform float uCloudCover;  // 0 clear .. 1 overcast
uniform float uTime;        // seconds
#endif
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  float t = sqrt(clamp(d.y / 0.7, 0.0, 1.0));
  vec3 sky = mix(uHorizon, uTop, t);
  float toSun = max(dot(d, uSunDir), 0.0);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;
  sky += uSunColor * (0.22 * glow * glow + 0.12 * glow);
#ifdef CLOUDS
  if (d.y > 0.01 && uCloudCover > 0.0) {
    vec2 uv = d.xz / (d.y + 0.12) * 0.18 + vec2(uTime * 0.0021, uTime * 0.0009);
    float n = texture(uClouds, uv).r * 0.62 + texture(uClouds, uv * 3.1 + 0.37).r * 0.38;
    float cover = smoothstep(1.0 - uCloudCover, 1.18 - uCloudCover * 0.5, n) * smoothstep(0.01, 0.2, d.y);
    vec3 cloud = mix(uHorizon * 0.9, vec3(1.0), 0.45 + 0.35 * n) * (0.75 + 0.25 * uSunColor);
    sky = mix(sky, cloud + uSunColor * 0.25 * glow, cover * 0.9);
  }
#endif
  sky = mix(sky, uSunColor * 1.4 + 0.3, smoothstep(0.99955, 0.9997, toSun));
  // The horizon takes the fog's colour, so far hills fade into the sky.
  sky = mix(sky, uFogColor.rgb, uFogColor.a * (1.0 - smoothstep(-0.02, 0.12, d.y)));
  fragColor = vec4(sky, 1.0);
}
)";

// The quad is spread along the camera's right and up vectors, so it stays parallel to the screen
// wherever the particle is. Those two must be unit length, or they would scale the particle as
// well. The size is the full width: a corner at 0.5 with size 2 lies 1 metre from the centre along
// that axis. vCorner is doubled to -1..1, so the fragment half can take its length as a fraction
// of the particle's radius.
const std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;      // -0.5..0.5
layout(location = 1) in vec4 aCenterSize;  // world centre, size in metres
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCenterSize.xyz + (aCorner.x * uCameraRight + aCorner.y * uCameraUp) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The square quad is made to look round by its alpha: full up to half the radius, half at 0.75 and
// zero from 1 outwards, which includes the quad's corners at about 1.41. The colour is not
// multiplied by alpha here, so that is left to the blending. Neither lights nor fog touch it.
const std::string_view kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// A rect of (100, 50, 200, 40) has half size (100, 20) and centre (200, 70); on an 800 x 560
// screen that centre lands at (-0.5, 0.75), the y flipped because pixels count downwards and clip
// space upwards. Only the position is rotated: vLocal keeps the unrotated offset in pixels, so
// kUiFragment measures shapes and fills in the shape's own frame at any angle. The floor on vHalf
// keeps its divisions valid for an empty rect. Shape and fill travel as floats, equal at every
// corner, and are rounded back to integers there.
const std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aCorner;  // 0..1
layout(location = 1) in vec4 aRect;    // x, y, w, h in pixels, top-left origin
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;  // shape, fill, fill amount, rotation in degrees clockwise
layout(location = 4) in vec4 aUv;      // glyph atlas rect
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalf;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vec2 half_ = aRect.zw * 0.5;
  vec2 local = (aCorner - 0.5) * aRect.zw;
  float r = radians(aParams.w);
  // With y pointing down this turns clockwise on screen.
  vec2 p = aRect.xy + half_ + mat2(cos(r), sin(r), -sin(r), cos(r)) * local;
  vLocal = local;
  vHalf = max(half_, vec2(1e-3));
  vUv = mix(aUv.xy, aUv.zw, aCorner);
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels, so every edge gets one pixel of
// antialiasing whatever the size.
const std::string_view kUiFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uAtlas;
out vec4 fragColor;
float roundedBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  int shape = int(vParams.x + 0.5);
  float coverage;
  if (shape == 7) {  // a glyph
    coverage = texture(uAtlas, vUv).r;
  } else {
    float m = min(vHalf.x, vHalf.y);
    float d;
    if (shape == 0) {
      d = roundedBox(vLocal, vHalf, 0.0);
    } else if (shape == 1) {
      d = roundedBox(vLocal, vHalf, m * 0.4);
    } else if (shape == 2 || shape == 3) {
      d = (length(vLocal / vHalf) - 1.0) * m;
      if (shape == 3) {
        float width = max(1.5, m * 0.15);
        d = abs(d + width * 0.5) - width * 0.5;
      }
    } else if (shape == 5) {
      d = (1.0 - length(vLocal / vHalf)) * m;
    } else {
      // Apex at the top centre, base along the bottom edge.
      vec2 p = vLocal / vHalf;
      d = max(p.y - 1.0, (2.0 * abs(p.x) - (p.y + 1.0)) / sqrt(5.0)) * m;
    }
    coverage = clamp(0.5 - d, 0.0, 1.0);
    int fill = int(vParams.y + 0.5);
    float amount = vParams.z;
    if (fill == 1) {
      float x = vLocal.x + vHalf.x;
      coverage *= clamp(amount * 2.0 * vHalf.x - x + 0.5, 0.0, 1.0);
    } else if (fill == 2) {
      // Clockwise from twelve o'clock (y points down).
      float a = atan(vLocal.x, -vLocal.y);
      float f = (a < 0.0 ? a + 6.2831853 : a) / 6.2831853;
      coverage *= f < amount ? 1.0 : 0.0;
    }
  }
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// The order matters: GLSL reads from top to bottom, so the defines must precede the #ifdefs they
// steer, and the lighting functions must precede shadeVertex, which calls them. The body comes
// last because it calls shadeVertex and writes the declared outputs.
std::string litVertexSource(std::string_view defines, std::string_view body) {
  // The views are copied into strings because std::string has long had no + for a string_view.
  return std::string(defines) + std::string(kLightingGlsl) + std::string(kLitVertexOutputs) + std::string(body);
}

// Give it the defines of its vertex half. SHADOWS or VERTEX_LIGHTS here alone would read vShadow
// or vFog that nothing writes, and the program would not link; VERTEX_LIGHTS on the vertex side
// alone would link but add the point lights twice. TEXTURED needs a body that writes vUv, as
// kModelVertex does and kLitVertex does not, and NORMAL_MAP needs TEXTURED as well, since it looks
// up its map with vUv.
std::string litFragmentSource(std::string_view defines) {
  // The lighting piece is repeated in this half because point lights, fog and normal-mapped sun
  // can be worked out per pixel.
  return std::string(defines) + std::string(kLightingGlsl) + std::string(kLitFragment);
}

}  // namespace fo::shaders
