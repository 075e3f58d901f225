/*
 * Flattens a UI draw list into an array of per-instance records and draws them all with one
 * instanced call on a unit quad. The constructor loads the fonts and uploads their atlas as a
 * one-channel texture, so a GL context must be current from construction to destruction. Records
 * are appended in list order, a text item's glyphs taking its place in the sequence, which keeps
 * the back-to-front layering.
 */
#include "platform/render/ui_overlay.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/engine/log.h"
#include "platform/render/gl_program.h"

namespace fo {
namespace {
constexpr float kGlyphShape = 7;  // past the image shapes
// Two triangles as x, y pairs covering the unit square; each instance's rect gives them their
// place and size.
constexpr float kCorners[12] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
}  // namespace

UiOverlay::UiOverlay()
    : quad_(kCorners, sizeof(Instance),
            {offsetof(Instance, rect), offsetof(Instance, color), offsetof(Instance, params), offsetof(Instance, uv)}) {
  std::string error;
  if (!font_.load(FontAtlas::findFont(false), FontAtlas::findFont(true), error))
    log::writeOnce("ui font", log::Level::Warning, "text will not be drawn: " + error);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  // Rows are tightly packed bytes; the default alignment of 4 would skew an atlas whose width is
  // not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const uint8_t blank = 0;
  const std::vector<uint8_t> pixels = font_.takePixels();
  // Without a font a single zero texel is uploaded, so the texture is still complete and shapes
  // can be drawn.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.loaded() ? font_.width() : 1, font_.loaded() ? font_.height() : 1, 0,
               GL_RED, GL_UNSIGNED_BYTE, font_.loaded() ? pixels.data() : &blank);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiOverlay::~UiOverlay() { glDeleteTextures(1, &atlas_); }

int UiOverlay::draw(const ui::DrawList& list, int width, int height, const GlProgram& program) {
  instances_.clear();
  for (const ui::DrawItem& item : list.items) {
    if (!item.isText) {
      const ui::DrawQuad& q = item.quad;
      instances_.push_back({{q.x, q.y, q.w, q.h},
                            {q.color.r, q.color.g, q.color.b, q.color.a},
                            {static_cast<float>(q.shape), static_cast<float>(q.fill), q.fillAmount, q.rotation},
                            {0, 0, 0, 0}});
      continue;
    }
    const ui::DrawText& t = item.text;
    glyphs_.clear();
    font_.layout(t, glyphs_);
    for (const GlyphQuad& g : glyphs_)
      instances_.push_back({{g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0},
                            {t.color.r, t.color.g, t.color.b, t.color.a},
                            {kGlyphShape, 0, 1, 0},
                            {g.u0, g.v0, g.u1, g.v1}});
  }
  if (instances_.empty()) return 0;

  program.use();
  // Each axis falls back to the framebuffer on its own when the list leaves it at zero.
  program.set("uScreen", Vec2(list.screenWidth > 0 ? list.screenWidth : width,
                              list.screenHeight > 0 ? list.screenHeight : height));
  program.set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  quad_.draw(instances_.data(), instances_.size());
  return static_cast<int>(instances_.size());
}

}  // namespace fo
