#pragma once
// Draws a primitive mesh with a plain material on its object. The renderer
// tells the object's components when it enters or leaves the main camera's
// view (onBecameVisible / onBecameInvisible).
#include <string>
#include <string_view>

#include "platform/engine/type_info.h"

namespace fo {

enum class MeshKind : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Star };

class MeshRenderer : public Component {
 public:
  // "box", "sphere", "capsule", "cylinder", "cone", "plane" or "star". An
  // unknown name draws a box and is reported once.
  std::string mesh = "box";
  // Metres, before the object's scale. box: x, y, z sides; sphere: diameter
  // x; capsule, cylinder, cone: diameter x, height y (along local y);
  // plane: x by z, facing +y; star: x by y across, facing -z (a flash).
  Vec3 meshSize{1, 1, 1};
  Color color{1, 1, 1, 1};
  Color tintColor{1, 1, 1, 1};  // multiplies color; its alpha fades transparent materials
  bool unlit = false;           // ignores lights and shows the colour as is
  bool transparent = false;     // alpha blended, drawn after opaques, back to front

  static void describe(TypeBuilder<MeshRenderer>& t);
  void onEnable() override;
  void onDisable() override;
  ~MeshRenderer() override;

  // Material colour properties by the names the game uses: "_Color" and
  // "_TintColor". Unknown names are reported once and change nothing.
  void setColor(std::string_view property, Color c);
  Color getColor(std::string_view property) const;  // unknown: white

  Color finalColor() const;  // color x tintColor
  MeshKind kind() const;
  bool isVisible() const { return visible_; }
  // Called by the renderer with whether the main camera sees it now.
  void updateVisibility(bool inView);

 private:
  template <class> friend class LiveList;
  int liveIndex_ = -1;
  bool visible_ = false;
};

}  // namespace fo
