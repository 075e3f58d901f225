/*
 * Bakes two font faces at three sizes into one atlas and turns strings into textured quads. load()
 * must succeed first: it packs the glyphs, crops the image and stores the metrics that measure()
 * and layout() share. Both of those split the text into lines, decode UTF-8 and pick a bake, then
 * scale its metrics to the wanted size. The pixels can be taken away after loading because layout
 * reads only the metrics and the atlas dimensions.
 */
#include "platform/render/font_atlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fo {
namespace {
constexpr int kFirstChar = 32, kCharCount = 224;  // space .. U+00FF
constexpr std::array<float, 3> kBakeSizes = {16, 32, 64};  // pixels
constexpr int kAtlasWidth = 2048, kAtlasHeight = 1024;

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file counts as unreadable, so the font parser is not given an empty buffer.
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !out.empty();
}

// Next code point of UTF-8 text; malformed bytes come out one at a time.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
  // The mask strips the length bits of the lead byte. For C3 A9, `extra` is 1 and the mask 1F,
  // leaving 3; the loop then gives 3 << 6 | 29 hex, which is E9.
  uint32_t cp = extra ? c & (0x3f >> extra) : c;
  for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80; --extra)
    cp = cp << 6 | (static_cast<unsigned char>(s[i++]) & 0x3f);
  // A remainder means the sequence was cut short. At least one byte has been consumed either way,
  // so callers' loops always advance.
  return extra ? '?' : cp;
}

// The result always lies in 0..223 and can index a bake's chars: E9 hex (233) gives 201, and
// anything out of range gives 31, the slot of '?'.
int glyphIndex(uint32_t cp) {
  return cp >= kFirstChar && cp < kFirstChar + kCharCount ? static_cast<int>(cp) - kFirstChar : '?' - kFirstChar;
}

// There is always at least one line; text ending in '\n' yields an empty last one, which counts
// towards the block's height.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back().push_back(c);
  }
  return lines;
}
}  // namespace

struct FontAtlas::Bake {
  bool bold;
  float size;      // pixel height it was baked at
  float ascent;    // pixels above the baseline at that size
  float lineHeight;
  std::vector<stbtt_packedchar> chars;
};

// Constructor and destructor are defined here because the vector's element type, Bake, is complete
// only in this file.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::string FontAtlas::findFont(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                          "/usr/local/share/fonts/", "/usr/share/fonts/TTF/"}) {
    const std::string path = std::string(dir) + name;
    if (std::filesystem::exists(path)) return path;
  }
  return {};
}

// Members are assigned only at the very end, so a failed load leaves the atlas as it was.
bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  std::vector<unsigned char> files[2];
  const std::string* paths[2] = {&regularPath, &boldPath};
  for (int f = 0; f < 2; ++f)
    if (!readFile(*paths[f], files[f])) {
      error = "cannot read font " + (paths[f]->empty() ? std::string("(not found)") : *paths[f]);
      return false;
    }

  std::vector<uint8_t> pixels(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr)) {
    error = "cannot start the glyph atlas";
    return false;
  }
  std::vector<Bake> bakes;
  bool packed = true;
  for (int f = 0; f < 2 && packed; ++f) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, files[f].data(), stbtt_GetFontOffsetForIndex(files[f].data(), 0))) {
      error = "not a TrueType font: " + *paths[f];
      packed = false;
      break;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    for (float size : kBakeSizes) {
      const float scale = stbtt_ScaleForPixelHeight(&info, size);
      // stb gives descent as a negative number, so subtracting it adds the depth below the
      // baseline.
      Bake b{f == 1, size, ascent * scale, (ascent - descent + gap) * scale, std::vector<stbtt_packedchar>(kCharCount)};
      // Small sizes are oversampled sideways so scaled-down text stays crisp.
      stbtt_PackSetOversampling(&pack, size < 32 ? 2 : 1, 1);
      if (!stbtt_PackFontRange(&pack, files[f].data(), 0, size, kFirstChar, kCharCount, b.chars.data())) {
        error = "glyph atlas too small";
        packed = false;
        break;
      }
      bakes.push_back(std::move(b));
    }
  }
  // Packing must be ended on failure too, which is why the loops break with `packed` cleared
  // instead of returning.
  stbtt_PackEnd(&pack);
  if (!packed) return false;
  // The glyphs fill the rows from the top: the texture ends below the last
  // one's padding row, which keeps its edge filtering as it was.
  int used = 1;
  for (const Bake& b : bakes)
    for (const stbtt_packedchar& c : b.chars) used = std::max(used, c.y1 + 1);
  used = std::min(used, kAtlasHeight);
  // Rows keep their full width, so cutting the tail moves no glyph.
  pixels.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(used));
  pixels.shrink_to_fit();
  bakes_ = std::move(bakes);
  pixels_ = std::move(pixels);
  width_ = kAtlasWidth;
  // layout() divides by this height for texture coordinates, so it must be the cropped one.
  height_ = used;
  return true;
}

const FontAtlas::Bake* FontAtlas::pick(float size, bool bold) const {
  const Bake* best = nullptr;
  for (const Bake& b : bakes_) {
    if (b.bold != bold) continue;
    // Climbs while the best is too small, then settles on the smallest that is large enough: 20
    // picks 32, and 100 falls back to 64.
    if (!best || (best->size < size && b.size > best->size) || (b.size >= size && b.size < best->size)) best = &b;
  }
  return best;
}

float FontAtlas::measure(const std::string& text, float size, bool bold) const {
  const Bake* b = pick(size, bold);
  if (!b) return 0;
  float widest = 0;
  for (const std::string& line : splitLines(text)) {
    float w = 0;
    for (size_t i = 0; i < line.size();) w += b->chars[glyphIndex(nextCodePoint(line, i))].xadvance;
    widest = std::max(widest, w);
  }
  return widest * size / b->size;
}

void FontAtlas::layout(const ui::DrawText& t, std::vector<GlyphQuad>& out) const {
  const Bake* b = pick(t.size, t.bold);
  if (!b || t.size <= 0) return;
  const float scale = t.size / b->size;
  const std::vector<std::string> lines = splitLines(t.text);
  const float lineHeight = b->lineHeight * scale;
  // Two lines of 10 pixels in a box 40 high start 10 below its top; the ascent then leads down to
  // the first baseline.
  float baseline = t.y + (t.h - lineHeight * static_cast<float>(lines.size())) * 0.5f + b->ascent * scale;
  for (const std::string& line : lines) {
    const float width = measure(line, t.size, t.bold);
    const float x = t.align == ui::Align::Left ? t.x : t.align == ui::Align::Right ? t.x + t.w - width : t.x + (t.w - width) * 0.5f;
    // stb lays out at the baked size from an origin of 0; we scale about that origin.
    float penX = 0, penY = 0;
    for (size_t i = 0; i < line.size();) {
      stbtt_aligned_quad q;
      // This call also advances penX, so it must run for spaces as well. The last argument turns
      // off snapping to whole baked pixels.
      stbtt_GetPackedQuad(b->chars.data(), width_, height_, glyphIndex(nextCodePoint(line, i)), &penX, &penY, &q, 0);
      if (q.x1 > q.x0)
        out.push_back({x + q.x0 * scale, baseline + q.y0 * scale, x + q.x1 * scale, baseline + q.y1 * scale,
                       q.s0, q.t0, q.s1, q.t1});
    }
    baseline += lineHeight;
  }
}

}  // namespace fo
