#pragma once
// Screenshots read back for the screen tests: loading, how many colours a
// picture has, and how far two pictures differ.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <stb_image.h>

namespace fo::app {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

inline Picture load(const std::string& file) {
  Picture p;
  int n = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 3);
  if (!data) return p;
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

// Colours on a coarse grid: a blank or one-colour frame has very few.
inline int distinctColours(const Picture& p) {
  std::map<int, int> seen;
  for (int y = 0; y < p.height; y += 8)
    for (int x = 0; x < p.width; x += 8) {
      const unsigned char* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
      seen[(c[0] / 16) << 8 | (c[1] / 16) << 4 | (c[2] / 16)]++;
    }
  return static_cast<int>(seen.size());
}

// Mean absolute difference per channel, 0..255.
inline double difference(const Picture& a, const Picture& b) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 255;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 7) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size() / 7);
}

// The same within the rectangle [x0, x1) x [y0, y1).
inline double difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 255;
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c, ++n) {
        const size_t i = (static_cast<size_t>(y) * a.width + x) * 3 + c;
        sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
      }
  return n ? sum / n : 255;
}

}  // namespace fo::app
