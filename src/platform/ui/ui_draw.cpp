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

void drawImage(const UiLayout::Node& n, const Image& img, DrawList& out) {
  Color c = img.color;
  if (const Button* b = n.object->getComponent<Button>(); b && b->enabled()) c = times(c, b->tint());
  if (c.a <= 0) return;  // invisible hit areas cost the renderer nothing
  DrawItem item{};
  item.isText = false;
  item.quad = {n.rect.x, n.rect.y, n.rect.w, n.rect.h, c, img.shape, img.fillMethod,
               std::clamp(img.fillAmount, 0.0f, 1.0f), screenRotation(*n.object), img.sprite};
  out.items.push_back(std::move(item));
}

void drawText(const UiLayout::Node& n, const Text& t, DrawList& out) {
  if (t.text.empty() || t.color.a <= 0) return;
  DrawItem item{};
  item.isText = true;
  item.text = {n.rect.x, n.rect.y, n.rect.w, n.rect.h, t.text, t.fontSize * n.scale, t.color, t.align, t.bold};
  out.items.push_back(std::move(item));
}

}  // namespace

void drawLayout(const UiLayout& layout, DrawList& out) {
  for (const UiLayout::Node& n : layout.nodes()) {
    if (const Image* img = n.object->getComponent<Image>(); img && img->enabled()) drawImage(n, *img, out);
    if (const Text* t = n.object->getComponent<Text>(); t && t->enabled()) drawText(n, *t, out);
  }
}

}  // namespace fo::ui
