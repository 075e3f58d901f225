#include "render_support.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <filesystem>
#include <unistd.h>
#include <set>

#include "platform/render/renderer.h"
#include "platform/terrain/terrain.h"

namespace fo::test {

void registerComponentsOnce() {
  static const bool done = [] {
    registerRenderComponents();
    registerTerrainComponents();
    return true;
  }();
  (void)done;
}

std::unique_ptr<Window> makeWindow(bool gles) {
  WindowOptions o;
  o.width = kWidth;
  o.height = kHeight;
  o.hidden = true;
  o.vsync = false;
  o.gles = gles;
  auto w = Window::create(o);
  // The desktop request may land on GLES (EGL-only systems); a test of one
  // flavour must not run on the other.
  if (w && w->isGles() != gles) return nullptr;
  return w;
}

Color Image::at(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

int Image::distinctColors() const {
  std::set<uint32_t> seen;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    seen.insert(static_cast<uint32_t>(rgba[i]) << 16 | static_cast<uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2]);
  return static_cast<int>(seen.size());
}

Image readPng(const std::string& path) {
  Image img;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
  if (!data) return img;
  img.rgba.assign(data, data + static_cast<size_t>(img.width) * img.height * 4);
  stbi_image_free(data);
  return img;
}

std::string tempPath(const std::string& name) {
  // Tests run in parallel processes: each writes and reads back its own file.
  return (std::filesystem::temp_directory_path() / ("fo_render_" + std::to_string(getpid()) + "_" + name)).string();
}

}  // namespace fo::test
