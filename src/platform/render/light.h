#pragma once
// A light for the forward shader: the brightest enabled directional light
// and the four point lights nearest the main camera take part in a frame.
#include "platform/engine/type_info.h"

namespace fo {

enum class LightType : int { Directional = 0, Point = 1 };

class Light : public Component {
 public:
  LightType type = LightType::Directional;  // data: "lightType"; a directional light shines along its forward
  Color color{1, 1, 1, 1};
  float intensity = 1;  // >= 0; the muzzle light flips it every shot
  float range = 10;     // metres a point light reaches, > 0

  static void describe(TypeBuilder<Light>& t);
  void onEnable() override;
  void onDisable() override;
  ~Light() override;

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
};

}  // namespace fo
