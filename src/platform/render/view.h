#pragma once
// One camera's view of the frame, shared by the passes that draw it.
#include "platform/engine/math.h"
#include "platform/render/frustum.h"

namespace fo {

class Camera;
class Engine;
class GlProgram;

struct View {
  const Camera& camera;
  Mat4 viewProjection;
  Frustum frustum;
  Vec3 position, right, up, forward;  // world space
  float aspect;                       // width / height
  bool isMain;                        // its results decide visibility
  float fogStart, fogEnd;             // metres, closed in to the draw distance
  float lodScale = 1;                 // the graphics quality's, on every LOD and draw distance
  float outlineDistance = 0;          // the graphics quality's; 0: outlines at any distance
  // A small picture's (see Camera::coarsePictures): low-detail models, no outlines,
  // coarsest terrain, no sun shadows, and nothing whose bounding sphere's
  // radius is under `minRadius` metres.
  bool coarse = false;
  float minRadius = 0;
};

// `drawDistance` pulls the far plane and the fog in (the graphics quality).
View makeView(const Camera& camera, float aspect, bool isMain, float drawDistance = 1e30f);
// The same from the camera's place with a projection of the caller's.
View makeView(const Camera& camera, const Mat4& viewProjection, float aspect, bool isMain, float drawDistance);

// The forward shader's lights for one frame, picked once for every camera.
struct LightSetup {
  Vec3 direction{0, -1, 0};  // the way the directional light travels
  Vec3 color{0, 0, 0};       // colour x intensity
  bool sun = false;          // a directional light was found
  Vec3 skyAmbient{0}, groundAmbient{0};  // the sun's hemisphere ambient
  int pointCount = 0;
  Vec4 pointPositionRange[4];
  Vec3 pointColor[4];
};

// The brightest directional light and the (up to four) point lights whose
// reach is nearest `eye`.
LightSetup pickLights(const Engine& engine, Vec3 eye);
// Sets the camera, light and fog uniforms of a lit program.
void applyLitUniforms(const GlProgram& lit, const View& view, const LightSetup& lights);

}  // namespace fo
