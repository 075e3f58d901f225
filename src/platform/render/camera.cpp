/*
 * Turns a camera's fields and its object's pose into view and projection matrices, and picks an
 * engine's main camera. Cameras enter a shared live list when enabled and leave it when disabled,
 * so the choice is made among enabled ones only. The matrices are computed anew on each call, so
 * changed fields show at once.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/live_list.h"

namespace fo {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.name("Camera")
      .field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("clearFlags", &Camera::clearFlags)
      .field("clearColor", &Camera::clearColor)
      .field("skyTop", &Camera::skyTop)
      .field("skyHorizon", &Camera::skyHorizon)
      .field("cloudCover", &Camera::cloudCover)
      .field("fog", &Camera::fog)
      .field("fogColor", &Camera::fogColor)
      .field("fogStart", &Camera::fogStart)
      .field("fogEnd", &Camera::fogEnd)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("rect", &Camera::rect)
      .field("targetSize", &Camera::targetSize)
      .field("refreshInterval", &Camera::refreshInterval)
      .field("refreshDistance", &Camera::refreshDistance)
      .field("coarsePictures", &Camera::coarsePictures);
}

void Camera::onEnable() { LiveList<Camera>::add(this); }
void Camera::onDisable() { LiveList<Camera>::remove(this); }
Camera::~Camera() { LiveList<Camera>::remove(this); }

Mat4 Camera::projection(float aspect, float farLimit) const {
  // Bad data must not give a singular matrix: clamp into workable ranges.
  if (orthographic) return orthographicProjection(orthographicSize, aspect, farLimit);
  const float nearZ = glm::max(nearClip, 1e-3f);
  // The nearer of the two limits wins, but far stays beyond near so the depth range cannot be
  // zero: near 0.1 with a limit of 0.05 gives 0.101.
  const float farZ = glm::max(glm::min(farClip, farLimit), nearZ * 1.01f);
  // Left-handed with depth from -1 to 1. The angle stays inside 0 to 180 degrees, where the
  // tangent of its half is finite and above zero.
  return glm::perspectiveLH_NO(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)), glm::max(aspect, 1e-3f), nearZ, farZ);
}

Mat4 Camera::orthographicProjection(float halfHeight, float aspect, float farLimit) const {
  const float nearZ = glm::max(nearClip, 1e-3f);
  const float farZ = glm::max(glm::min(farClip, farLimit), nearZ * 1.01f);
  // Width follows from height: a half height of 5 at aspect 2 reaches 10 to each side.
  const float h = glm::max(halfHeight, 1e-3f), w = h * glm::max(aspect, 1e-3f);
  return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
}

Mat4 Camera::view() const {
  const Transform& tr = transform();
  // The inverse of the object's pose: the translation applies first, then the conjugate, which
  // undoes a unit quaternion's rotation.
  return glm::mat4_cast(glm::conjugate(tr.rotation())) * glm::translate(Mat4(1), -tr.position());
}

Camera* Camera::main(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : LiveList<Camera>::all()) {
    if (&c->engine() != &engine) continue;
    // One filling the window beats any part-window one, whatever their depths.
    const bool better = !best || (c->fillsWindow() != best->fillsWindow() ? c->fillsWindow() : c->depth > best->depth);
    // The depth comparison is strict, so among equals the camera met first in the list stays.
    if (better) best = c;
  }
  return best;
}

}  // namespace fo
