/*
 * Owns a depth-only framebuffer and works out the matrices that go with it. begin() makes or
 * reuses the target and leaves it bound and cleared, ready for casters to be drawn; bindTexture()
 * then hands the result to the programs that read it. fit() gives the matrix to draw with, and
 * textureMatrix() turns that same matrix into the one for lookups.
 */
#include "platform/render/shadow_map.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace fo {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

bool ShadowMap::begin(int size) {
  // size_ is set only once the framebuffer is complete, so after a failure the next call tries
  // again from nothing.
  if (!fbo_ || size != size_) {
    release();
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // Sixteen bits part the box's 160 m or more of depth into steps of a few
    // millimetres, well inside the lookups' own offset, at half the memory
    // of 24 (which the driver keeps in four bytes).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so colour drawing and reading are turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      return false;
    }
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

void ShadowMap::bindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, depth_);
  glActiveTexture(GL_TEXTURE0);
}

Mat4 ShadowMap::fit(Vec3 focus, Vec3 direction, float range, int size) {
  const Vec3 dir = glm::normalize(glm::length(direction) > 1e-6f ? direction : Vec3(0, -1, 0));
  // A light within about 8 degrees of vertical would be nearly parallel to +Y and leave lookAtLH
  // no sideways axis, so +Z serves instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 turn = glm::lookAtLH(Vec3(0), dir, up);
  Vec3 f(turn * Vec4(focus, 1));
  // Range 60 at size 2048 gives texels of 0.0586 m, and a focus at x = 10 snaps down to texel 170,
  // at 9.96.
  const float texel = 2 * range / static_cast<float>(std::max(size, 1));
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  // Deep enough for hills and towers between the sun and the box.
  const float half = std::max(range * 2, 80.0f);
  // Puts the focus at depth `half`, the middle of the 0..2 * half span: range 30 gives 80 of 160.
  const Mat4 view = glm::translate(Mat4(1), Vec3(-f.x, -f.y, half - f.z)) * turn;
  return glm::orthoLH_NO(-range, range, -range, range, 0.0f, 2 * half) * view;
}

Mat4 ShadowMap::textureMatrix(const Mat4& lightViewProjection) {
  const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  return bias * lightViewProjection;
}

}  // namespace fo
