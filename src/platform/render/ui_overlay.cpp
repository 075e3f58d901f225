#include "platform/render/ui_overlay.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/engine/log.h"
#include "platform/render/gl_program.h"

namespace fo {
namespace {
constexpr float kGlyphShape = 5;
}

UiOverlay::UiOverlay() {
  std::string error;
  if (!font_.load(FontAtlas::findFont(false), FontAtlas::findFont(true), error))
    log::writeOnce("ui font", log::Level::Warning, "text will not be drawn: " + error);

  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t fields[] = {offsetof(Instance, rect), offsetof(Instance, color), offsetof(Instance, params),
                           offsetof(Instance, uv)};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i + 1);
    glVertexAttribPointer(i + 1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(fields[i]));
    glVertexAttribDivisor(i + 1, 1);
  }
  glBindVertexArray(0);

  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const uint8_t blank = 0;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.loaded() ? font_.width() : 1, font_.loaded() ? font_.height() : 1, 0,
               GL_RED, GL_UNSIGNED_BYTE, font_.loaded() ? font_.pixels().data() : &blank);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiOverlay::~UiOverlay() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &buffer_);
  glDeleteTextures(1, &atlas_);
}

void UiOverlay::draw(const ui::DrawList& list, int width, int height, const GlProgram& program) {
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
  if (instances_.empty()) return;

  program.use();
  program.set("uScreen", Vec2(list.screenWidth > 0 ? list.screenWidth : width,
                              list.screenHeight > 0 ? list.screenHeight : height));
  program.set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size()));
}

}  // namespace fo
