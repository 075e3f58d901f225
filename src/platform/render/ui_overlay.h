#pragma once
// Draws the UI's draw list over the 3D view in one instanced draw: shapes
// as signed-distance quads, text as glyph quads from the font atlas, in the
// list's back-to-front order.
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/gl_quad.h"
#include "platform/ui/draw_list.h"

namespace fo {

class GlProgram;

class UiOverlay {
 public:
  UiOverlay();
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  // `width` x `height` is the framebuffer; the list's own screen size, when
  // set, is the coordinate space mapped onto it. Returns the quads drawn
  // (shapes and glyphs), all in one draw.
  int draw(const ui::DrawList& list, int width, int height, const GlProgram& program);

 private:
  struct Instance {
    float rect[4];
    float color[4];
    float params[4];  // shape (5 = glyph), fill, fill amount, rotation
    float uv[4];
  };
  FontAtlas font_;
  std::vector<Instance> instances_;
  std::vector<GlyphQuad> glyphs_;
  InstancedQuad quad_;
  unsigned atlas_ = 0;
};

}  // namespace fo
