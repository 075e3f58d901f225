/*
 * Owns an offscreen framebuffer with one renderbuffer for colour and one for depth and stencil.
 * begin() creates or resizes them and leaves the target bound, so it must come before the frame's
 * drawing; blitToWindow() and readPixels() then read from the same framebuffer. release() returns
 * the object to its empty state, and begin() relies on that both for resizing and after a failure.
 */
#include "platform/render/frame_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace fo {

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
  drawn_ = false;
}

bool FrameTarget::begin(int width, int height) {
  // The size is stored only once the framebuffer is complete, and a failure clears fbo_, so the
  // next call tries again.
  if (!fbo_ || width != width_ || height != height_) {
    release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width, height);
  // Set before the caller has drawn anything, so readPixels() belongs after the drawing.
  drawn_ = true;
  return true;
}

void FrameTarget::blitToWindow(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied, which is what permits linear filtering: GL accepts depth or stencil
  // blits with nearest filtering alone.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

std::vector<uint8_t> FrameTarget::readPixels() const {
  std::vector<uint8_t> rows;
  if (!drawn_) return rows;
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> bottomUp(stride * height_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom; images from the top.
  rows.resize(bottomUp.size());
  // With three rows, output row 0 comes from row 2, 1 from 1 and 2 from 0.
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(stride * (height_ - 1 - y)), stride,
                rows.begin() + static_cast<ptrdiff_t>(stride * y));
  return rows;
}

}  // namespace fo
