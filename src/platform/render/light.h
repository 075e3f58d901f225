#pragma once
// A light for the forward shader: the brightest enabled directional light
// (the sun: it casts the shadows and brings the hemisphere ambient) and the
// four point lights nearest the main camera take part in a frame.
#include "platform/engine/type_info.h"

namespace fo {

enum class LightType : int { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // data: "lightType"; a directional light shines along its forward
  Color color{1, 1, 1, 1};
  float intensity = 1;  // >= 0; the muzzle light flips it every shot
  float range = 10;     // metres a point light reaches, > 0
  // A directional light's ambient: what a face turned straight up gets
  // from the sky, and one turned down from the ground; between, a blend.
  Color skyAmbient{0.32f, 0.38f, 0.48f, 1};
  Color groundAmbient{0.18f, 0.17f, 0.15f, 1};

  static void describe(TypeBuilder<Light>& t);
  void onEnable() override;
  void onDisable() override;
  ~Light() override;

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
};

}  // namespace fo
