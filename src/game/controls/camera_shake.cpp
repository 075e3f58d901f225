/*
 * Sets a trigger on the required animator, which plays the shake; a scene can also call it as a
 * named operation.
 */
#include "game/controls/camera_shake.h"

#include "platform/anim/animator.h"

namespace game {

void CameraShake::describe(fo::TypeBuilder<CameraShake>& t) {
  t.name("CameraShake")
      .field("CamerShakeAnimator", &CameraShake::CamerShakeAnimator, fo::Required)
      .op("ShakeCamera", &CameraShake::ShakeCamera);
}

void CameraShake::ShakeCamera() { CamerShakeAnimator->setTrigger("CameraShakeTrigger"); }

}  // namespace game
