/*
 * Prepares what the render passes share: a View per camera, and a LightSetup that is picked once
 * and applied with each view. A View keeps a reference to its camera, so the camera must outlive
 * it. applyLitUniforms combines the two with the camera's sky and fog colours and leaves the lit
 * program in use.
 */
#include "platform/render/view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/live_list.h"

namespace fo {
namespace {
Vec3 rgb(Color c, float scale = 1) { return Vec3(c.r, c.g, c.b) * scale; }
}  // namespace

View makeView(const Camera& camera, float aspect, bool isMain, float drawDistance) {
  return makeView(camera, camera.projection(aspect, drawDistance) * camera.view(), aspect, isMain, drawDistance);
}

View makeView(const Camera& camera, const Mat4& vp, float aspect, bool isMain, float drawDistance) {
  const Transform& tr = camera.transform();
  // Whatever the far plane cuts has faded out in the fog by then.
  const float fogEnd = std::min(camera.fogEnd, drawDistance);
  // The fog keeps at least half its depth to fade in. With a camera fog of 100 to 300 and a draw
  // distance of 120, the end becomes 120 and the start min(100, 60) = 60.
  const float fogStart = std::min(camera.fogStart, fogEnd * 0.5f);
  return {camera, vp, Frustum(vp), tr.position(), tr.right(), tr.up(), tr.forward(), aspect, isMain, fogStart, fogEnd};
}

LightSetup pickLights(const Engine& engine, Vec3 eye) {
  LightSetup setup;
  float brightest = -1;
  struct Candidate {
    const Light* light;
    float distance;  // from the eye to the edge of its reach
  };
  std::vector<Candidate> points;
  for (const Light* l : LiveList<Light>::all()) {
    // The live list can hold lights of other engines, so those are passed over along with unlit
    // ones.
    if (&l->engine() != &engine || l->intensity <= 0) continue;
    if (l->type == LightType::Directional) {
      // The strict comparison keeps the first found of equally bright lights.
      if (l->intensity > brightest) {
        brightest = l->intensity;
        setup.direction = l->transform().forward();
        setup.color = rgb(l->color, l->intensity);
        setup.sun = true;
        setup.skyAmbient = rgb(l->skyAmbient);
        setup.groundAmbient = rgb(l->groundAmbient);
      }
    } else {
      // Negative while the eye is inside the light's reach. A light 30 away with range 25 scores 5
      // and goes before one 10 away with range 2, which scores 8.
      points.push_back({l, glm::length(l->transform().position() - eye) - l->range});
    }
  }
  std::sort(points.begin(), points.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (const Candidate& c : points) {
    // Four is the size of the arrays in LightSetup; the two must change together.
    if (setup.pointCount == 4) break;
    // The floor keeps a zero or negative range from reaching the shader.
    setup.pointPositionRange[setup.pointCount] = Vec4(c.light->transform().position(), std::max(c.light->range, 1e-3f));
    setup.pointColor[setup.pointCount] = rgb(c.light->color, c.light->intensity);
    ++setup.pointCount;
  }
  return setup;
}

void applyLitUniforms(const GlProgram& lit, const View& view, const LightSetup& lights) {
  const Camera& cam = view.camera;
  lit.use();
  lit.set("uViewProj", view.viewProjection);
  lit.set("uCameraPos", view.position);
  // Without a sun the camera's sky lights every side evenly.
  const Vec3 skyLight = rgb(cam.skyHorizon, 0.25f) + rgb(cam.skyTop, 0.2f);
  lit.set("uSkyAmbient", lights.sun ? lights.skyAmbient : skyLight);
  lit.set("uGroundAmbient", lights.sun ? lights.groundAmbient : skyLight);
  lit.set("uLightDir", lights.direction);
  lit.set("uLightColor", lights.color);
  lit.set("uPointCount", lights.pointCount);
  for (int i = 0; i < lights.pointCount; ++i) {
    const std::string index = "[" + std::to_string(i) + "]";
    lit.set(("uPointPosRange" + index).c_str(), lights.pointPositionRange[i]);
    lit.set(("uPointColor" + index).c_str(), lights.pointColor[i]);
  }
  lit.set("uFogColor", rgb(cam.fogColor));
  // The third component is the fog's on/off switch.
  lit.set("uFog", Vec3(view.fogStart, view.fogEnd, cam.fog ? 1.0f : 0.0f));
}

}  // namespace fo
