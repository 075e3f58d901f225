#pragma once
// Keeps a UI rect over a point in the world: an enemy's health bar floats
// above its head wherever the main camera looks, and goes when that point
// is behind the camera, off the screen or farther than `range`.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"
#include "platform/ui/ui_rect.h"

namespace game {

class OverheadBar : public fo::Component {
 public:
  fo::ObjectRef target;         // required: the object it floats over
  fo::Ref<fo::UiRect> rect;     // required: moved and shown; not this component's own object
  float height = 2.2f;          // metres above the target's origin
  float range = 60;             // metres ahead of the camera beyond which it hides

  static void describe(fo::TypeBuilder<OverheadBar>& t);
  void onLateTick() override;
};

}  // namespace game
