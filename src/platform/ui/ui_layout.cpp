#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_only.h"
#include "platform/ui/ui_rect.h"

namespace fo {

namespace {

// A canvas inside a canvas lays out as part of the outer one.
bool insideCanvas(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// Where `o` sits in the hierarchy: its sibling index at each depth from the
// roots down, so that comparing two paths orders objects depth first.
std::vector<size_t> hierarchyPath(const Engine& engine, const Object& o) {
  std::vector<size_t> path;
  for (const Object* a = &o; a; a = a->parent()) {
    const std::vector<Object*>& row = a->parent() ? a->parent()->children() : engine.roots();
    path.push_back(static_cast<size_t>(std::find(row.begin(), row.end(), a) - row.begin()));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Shows the slider's value on its fill image and handle before they lay out,
// so values set from code show the same frame.
void showSliderValue(const Slider& s) {
  const float t = s.normalizedValue();
  if (Object* f = s.fill.get())
    if (Image* img = f->getComponent<Image>()) img->fillAmount = t;
  if (Object* h = s.handle.get())
    if (UiRect* r = h->getComponent<UiRect>()) {
      const int axis = s.vertical ? 1 : 0;
      r->anchorMin[axis] = r->anchorMax[axis] = t;
    }
}

// The UI components of one object, found in one look at its components
// (a lookup per kind costs a pass over them each, for every node every frame).
struct Parts {
  UiRect* rect = nullptr;
  const Slider* slider = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Button* button = nullptr;
  const TouchOnly* touchOnly = nullptr;
};

Parts partsOf(const Object& o) {
  static const TypeInfo* const kRect = &typeOf<UiRect>();
  static const TypeInfo* const kSlider = &typeOf<Slider>();
  static const TypeInfo* const kImage = &typeOf<Image>();
  static const TypeInfo* const kText = &typeOf<Text>();
  static const TypeInfo* const kButton = &typeOf<Button>();
  static const TypeInfo* const kTouchOnly = &typeOf<TouchOnly>();
  Parts p;
  // The first of each kind, as getComponent would find it.
  auto take = [](auto*& slot, Component* c) {
    if (!slot) slot = static_cast<std::remove_reference_t<decltype(slot)>>(c);
  };
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    if (c->destroyed()) continue;
    const TypeInfo* t = &c->type();
    if (t == kRect) take(p.rect, c);
    else if (t == kImage) take(p.image, c);
    else if (t == kText) take(p.text, c);
    else if (t == kButton) take(p.button, c);
    else if (t == kSlider) take(p.slider, c);
    else if (t == kTouchOnly) take(p.touchOnly, c);
  }
  return p;
}

}  // namespace

UiLayout::UiLayout(const Engine& engine, int width, int height) { layOut(engine, width, height); }

void UiLayout::layOut(const Engine& engine, int width, int height) {
  width_ = static_cast<float>(std::max(width, 1));
  height_ = static_cast<float>(std::max(height, 1));
  nodes_.clear();
  // Camera-space canvases sit behind the overlays; then sort order, then
  // the hierarchy. Each canvas's place is found once, not per comparison.
  struct Ranked {
    bool front;
    int sortOrder;
    std::vector<size_t> path;
    Canvas* canvas;
  };
  std::vector<Ranked> ranked;
  for (Canvas* c : Canvas::live())
    if (&c->engine() == &engine && !insideCanvas(c->object()))
      ranked.push_back({c->renderMode != Canvas::RenderMode::CameraSpace, c->sortOrder,
                        hierarchyPath(engine, c->object()), c});
  std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return std::tie(a.front, a.sortOrder, a.path) < std::tie(b.front, b.sortOrder, b.path);
  });
  for (const Ranked& rank : ranked) {
    Canvas* c = rank.canvas;
    // Width and height weigh the same: the geometric mean of the two ratios.
    const float rw = c->referenceWidth > 0 ? width_ / c->referenceWidth : 1;
    const float rh = c->referenceHeight > 0 ? height_ / c->referenceHeight : 1;
    c->scaleFactor_ = std::sqrt(rw * rh);
    const Box screen{0, 0, width_, height_};
    if (UiRect* r = c->object().getComponent<UiRect>()) r->rect_ = toScreen(screen);
    nodes_.push_back({&c->object(), toScreen(screen), c->scaleFactor_});
    for (Object* child : c->object().children()) visit(*child, screen, c->scaleFactor_);
  }
}

void UiLayout::visit(Object& o, Box parent, float scale) {
  if (!o.activeSelf()) return;
  const Parts parts = partsOf(o);
  if (parts.touchOnly && !TouchOnly::shown(o)) return;
  if (parts.slider) showSliderValue(*parts.slider);
  Box box = parent;
  if (UiRect* r = parts.rect) {
    const float pw = parent.x1 - parent.x0, ph = parent.y1 - parent.y0;
    const Vec2 aMin{parent.x0 + r->anchorMin.x * pw, parent.y0 + r->anchorMin.y * ph};
    const Vec2 aMax{parent.x0 + r->anchorMax.x * pw, parent.y0 + r->anchorMax.y * ph};
    const Vec2 size = (aMax - aMin) + r->size * scale;
    const Vec2 pivotAt = aMin + (aMax - aMin) * r->pivot + r->anchoredPosition * scale;
    const Vec2 lo = pivotAt - size * r->pivot;
    box = {lo.x, lo.y, lo.x + size.x, lo.y + size.y};
    r->rect_ = toScreen(box);
  }
  nodes_.push_back({&o, toScreen(box), scale, parts.image, parts.text, parts.button});
  for (Object* child : o.children()) visit(*child, box, scale);
}

ui::ScreenRect UiLayout::toScreen(Box b) const { return {b.x0, height_ - b.y1, b.x1 - b.x0, b.y1 - b.y0}; }

const UiLayout::Node* UiLayout::find(const Object* o) const {
  for (const Node& n : nodes_)
    if (n.object == o) return &n;
  return nullptr;
}

}  // namespace fo
