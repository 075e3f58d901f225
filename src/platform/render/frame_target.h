#pragma once
// An offscreen image to draw a frame into and read it back (screenshots):
// the window's own buffers hold nothing defined after a swap.
#include <cstdint>
#include <vector>

namespace fo {

class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes the target `width` x `height` (recreated only on a change) and
  // binds it for drawing. False when the driver refuses the framebuffer.
  bool begin(int width, int height);
  // Stretches the drawn image over the window's framebuffer, `width` x
  // `height`, and binds that framebuffer.
  void blitToWindow(int width, int height) const;
  // RGBA rows, top row first; empty when nothing was drawn.
  std::vector<uint8_t> readPixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  bool hasFrame() const { return drawn_; }

 private:
  void release();
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool drawn_ = false;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace fo
