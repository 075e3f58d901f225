#pragma once
// Fires the camera's shake animation; effect scripts call ShakeCamera.
#include "platform/engine/type_info.h"

namespace fo {
class Animator;
}

namespace game {

class CameraShake : public fo::Component {
 public:
  fo::Ref<fo::Animator> CamerShakeAnimator;  // required

  static void describe(fo::TypeBuilder<CameraShake>& t);
  void ShakeCamera();
};

}  // namespace game
