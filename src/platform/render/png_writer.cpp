/*
 * Saves four-byte-per-pixel images as PNG through stb_image_write.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/render/frame_target.h"

namespace fo {

bool writePng(const char* path, int width, int height, const std::vector<uint8_t>& rgba) {
  // Widening to size_t first keeps the byte count from overflowing int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
  return stbi_write_png(path, width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace fo
