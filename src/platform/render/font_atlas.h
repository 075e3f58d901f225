#pragma once
// Text from TrueType fonts: a regular and a bold face baked at a few pixel
// sizes into one single-channel atlas, and laid out into glyph quads. Text
// drawn at another size uses the nearest larger bake, scaled down.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/draw_list.h"

namespace fo {

struct GlyphQuad {
  float x0, y0, x1, y1;  // screen pixels, top-left origin
  float u0, v0, u1, v1;  // atlas coordinates, 0..1
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Bakes both faces; false (with `error` set) when a file cannot be read or
  // the atlas is too small. Without fonts, layout() yields nothing.
  bool load(const std::string& regularPath, const std::string& boldPath, std::string& error);
  bool loaded() const { return !bakes_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The baked image (width x height, one byte a pixel), handed over once for
  // upload: layout needs only the glyph metrics, so no second copy stays.
  std::vector<uint8_t> takePixels() { return std::move(pixels_); }

  // Glyphs of `text` aligned in its box: each '\n' starts a line, the block
  // of lines is centred vertically. Characters outside Latin-1 show as '?'.
  void layout(const ui::DrawText& text, std::vector<GlyphQuad>& out) const;
  // Width in pixels of the widest line of `text` at `size`.
  float measure(const std::string& text, float size, bool bold) const;

  // The DejaVu fonts of the system, where the usual font folders have them.
  static std::string findFont(bool bold);

 private:
  struct Bake;
  const Bake* pick(float size, bool bold) const;
  std::vector<Bake> bakes_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace fo
