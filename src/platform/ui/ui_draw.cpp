#include "platform/ui/ui_draw.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fo::ui {

namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The object's own roll, clockwise on screen (its z turns anticlockwise).
float screenRotation(const Object& o) {
  // Most of the HUD is never turned; the Euler angles cost more than the rest of the quad.
  if (o.transform().localRotation() == Quat{1, 0, 0, 0}) return 0;
  const float z = o.transform().localEulerAngles().z;
  return z == 0 ? 0 : (z > 180 ? 360 - z : -z);
}

// Fields are set one by one so that the strings of a reused item keep their
// storage (a frame of HUD text then allocates nothing).
void drawImage(const UiLayout::Node& n, const Image& img, DrawList& out) {
  Color c = img.color();
  if (const Button* b = n.button; b && b->enabled()) c = times(c, b->tint());
  if (c.a <= 0) return;  // invisible hit areas cost the renderer nothing
  DrawItem& item = out.add();
  item.isText = false;
  DrawQuad& q = item.quad;
  q.x = n.rect.x, q.y = n.rect.y, q.w = n.rect.w, q.h = n.rect.h;
  q.color = c;
  q.shape = img.shape();
  q.fill = img.fillMethod();
  q.fillAmount = std::clamp(img.fillAmount(), 0.0f, 1.0f);
  q.rotation = screenRotation(*n.object);
  q.sprite = img.sprite();
  item.text.text.clear();
}

void drawText(const UiLayout::Node& n, const Text& t, DrawList& out) {
  if (t.text().empty() || t.color().a <= 0) return;
  DrawItem& item = out.add();
  item.isText = true;
  DrawText& d = item.text;
  d.x = n.rect.x, d.y = n.rect.y, d.w = n.rect.w, d.h = n.rect.h;
  d.text = t.text();
  d.size = t.fontSize() * n.scale;
  d.color = t.color();
  d.align = t.align();
  d.bold = t.bold();
  item.quad.sprite.clear();
}

void drawNode(const UiLayout::Node& n, DrawList& out) {
  if (const Image* img = n.image; img && img->enabled()) drawImage(n, *img, out);
  if (const Text* t = n.text; t && t->enabled()) drawText(n, *t, out);
}

}  // namespace

void drawLayout(const UiLayout& layout, DrawList& out, std::vector<ItemRange>* ranges) {
  if (ranges) ranges->clear();
  for (const UiLayout::Node& n : layout.nodes()) {
    const auto first = static_cast<uint32_t>(out.items.size());
    drawNode(n, out);
    if (ranges) ranges->push_back({first, static_cast<uint32_t>(out.items.size()) - first});
  }
}

bool redrawNode(const UiLayout& layout, size_t i, const std::vector<ItemRange>& ranges, DrawList& out,
                DrawList& scratch) {
  scratch.clear();
  drawNode(layout.nodes()[i], scratch);
  const ItemRange r = ranges[i];
  if (scratch.items.size() != r.count) return false;
  // Swapped, not copied: the strings keep their storage on both sides.
  for (uint32_t k = 0; k < r.count; ++k) std::swap(out.items[r.first + k], scratch.items[k]);
  return true;
}

}  // namespace fo::ui
