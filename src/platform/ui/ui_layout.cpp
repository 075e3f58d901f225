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
    if (Image* img = f->getComponent<Image>()) img->setFillAmount(t);
  if (Object* h = s.handle.get())
    if (UiRect* r = h->getComponent<UiRect>()) {
      const int axis = s.vertical ? 1 : 0;
      Vec2 lo = r->anchorMin(), hi = r->anchorMax();
      lo[axis] = hi[axis] = t;
      r->setAnchors(lo, hi);
    }
}

// Whether touch-only parts show: the player last used touch.
bool touchShown() {
  const InputSystem* input = InputSystem::current();
  return !input || input->lastDevice() == InputDevice::Touch;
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
  touchShown_ = touchShown();
  liveSeen_ = Canvas::liveStamp();
  nodes_.clear();
  places_.clear();
  spans_.clear();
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
    Span span{rank.canvas, 0, 0, rank.front, rank.sortOrder, 0, 0};
    layOutCanvas(span, {nodes_, places_});
    spans_.push_back(span);
  }
  noteSliders();
  builtAt_ = Object::stampNow();
  work_ = {true, static_cast<int>(spans_.size()), 0};
  reshaped_ = true;
  redraws_.clear();
}

void UiLayout::takeRedraws() {
  reshaped_ = false;
  redraws_.clear();
}

void UiLayout::layOutCanvas(Span& span, Out out) {
  Canvas* c = span.canvas;
  span.referenceWidth = c->referenceWidth;
  span.referenceHeight = c->referenceHeight;
  // Width and height weigh the same: the geometric mean of the two ratios.
  const float rw = c->referenceWidth > 0 ? width_ / c->referenceWidth : 1;
  const float rh = c->referenceHeight > 0 ? height_ / c->referenceHeight : 1;
  c->scaleFactor_ = std::sqrt(rw * rh);
  const Box screen{0, 0, width_, height_};
  UiRect* rect = c->object().getComponent<UiRect>();
  if (rect) rect->rect_ = toScreen(screen);
  span.begin = static_cast<uint32_t>(out.nodes.size());
  out.nodes.push_back({&c->object(), toScreen(screen), c->scaleFactor_});
  out.places.push_back({screen, nullptr, nullptr, kNoParent, 0, 0});
  for (Object* child : c->object().children()) visit(*child, span.begin, c->scaleFactor_, out);
  span.end = static_cast<uint32_t>(out.nodes.size());
  out.places[span.begin].end = span.end;
}

UiLayout::Box UiLayout::boxIn(const UiRect& r, Box parent, float scale) const {
  const float pw = parent.x1 - parent.x0, ph = parent.y1 - parent.y0;
  const Vec2 aMin{parent.x0 + r.anchorMin_.x * pw, parent.y0 + r.anchorMin_.y * ph};
  const Vec2 aMax{parent.x0 + r.anchorMax_.x * pw, parent.y0 + r.anchorMax_.y * ph};
  const Vec2 size = (aMax - aMin) + r.size_ * scale;
  const Vec2 pivotAt = aMin + (aMax - aMin) * r.pivot_ + r.anchoredPosition_ * scale;
  const Vec2 lo = pivotAt - size * r.pivot_;
  return {lo.x, lo.y, lo.x + size.x, lo.y + size.y};
}

void UiLayout::visit(Object& o, uint32_t parent, float scale, Out out) {
  if (!o.activeSelf()) return;
  const Parts parts = partsOf(o);
  if (parts.touchOnly && parts.touchOnly->enabled() && !touchShown_) return;
  if (parts.slider) showSliderValue(*parts.slider);
  if (parts.image) o.setStampsMoves(true);  // its roll is drawn
  Box box = out.places[parent].box;
  if (UiRect* r = parts.rect) {
    box = boxIn(*r, box, scale);
    r->rect_ = toScreen(box);
  }
  const auto self = static_cast<uint32_t>(out.nodes.size());
  out.nodes.push_back({&o, toScreen(box), scale, parts.image, parts.text, parts.button});
  out.places.push_back({box, parts.rect, parts.slider, parent, 0,
                        parts.slider ? parts.slider->normalizedValue() : 0});
  for (Object* child : o.children()) visit(*child, self, scale, out);
  out.places[self].end = static_cast<uint32_t>(out.nodes.size());
}

// ---- keeping the layout

bool UiLayout::settled(const Engine& engine, int width, int height) const {
  if (static_cast<float>(std::max(width, 1)) != width_ || static_cast<float>(std::max(height, 1)) != height_)
    return false;
  if (touchShown() != touchShown_ || Canvas::liveStamp() != liveSeen_) return false;
  // A canvas moved in the hierarchy may draw in another order.
  if (Object::reparentStamp() > builtAt_) return false;
  for (const Span& s : spans_) {
    const Canvas& c = *s.canvas;
    if (&c.engine() != &engine) return false;
    if ((c.renderMode != Canvas::RenderMode::CameraSpace) != s.front || c.sortOrder != s.sortOrder ||
        c.referenceWidth != s.referenceWidth || c.referenceHeight != s.referenceHeight)
      return false;
  }
  return true;
}

void UiLayout::refresh(const Engine& engine, int width, int height) {
  if (!settled(engine, width, height)) return layOut(engine, width, height);
  work_ = {};
  showSliders();
  bool spliced = false;
  for (size_t k = 0; k < spans_.size(); ++k) {
    if (!refreshNode(spans_[k].begin, false)) continue;
    spliceCanvas(k);
    spliced = true;
  }
  if (spliced) noteSliders();
  builtAt_ = Object::stampNow();
}

// Sliders set from code move their handles: the handle's rect is stamped,
// and lays out again with the rest.
void UiLayout::showSliders() {
  for (uint32_t i : sliders_) {
    Place& p = places_[i];
    if (p.slider->normalizedValue() == p.shownValue) continue;
    showSliderValue(*p.slider);
    p.shownValue = p.slider->normalizedValue();
  }
}

void UiLayout::noteSliders() {
  sliders_.clear();
  for (uint32_t i = 0; i < places_.size(); ++i)
    if (places_[i].slider) sliders_.push_back(i);
}

// Walks only into subtrees stamped since the last pass. Returns true when
// the canvas must be laid out afresh (something under node i changed shape).
bool UiLayout::refreshNode(uint32_t i, bool rectsRedone) {
  const Object& o = *nodes_[i].object;
  if (o.subtreeStamp() <= builtAt_) return false;
  if (o.shapeStamp() > builtAt_) return true;
  const Place& p = places_[i];
  const bool redo = !rectsRedone && p.rect && p.rect->changeStamp() > builtAt_;
  for (uint32_t j = i + 1; j < p.end; j = places_[j].end)
    if (refreshNode(j, rectsRedone || redo)) return true;
  if (redo) relayOutSubtree(i);
  else if (!rectsRedone && !reshaped_) redraws_.push_back(i);
  return false;
}

// Parents come before their children, so one pass in order sees each
// parent's new box before its children need it.
void UiLayout::relayOutSubtree(uint32_t i) {
  ++work_.subtrees;
  for (uint32_t j = i; j < places_[i].end; ++j) {
    Place& p = places_[j];
    if (p.parent == kNoParent) continue;  // a canvas fills the window
    p.box = places_[p.parent].box;
    if (p.rect) {
      p.box = boxIn(*p.rect, p.box, nodes_[j].scale);
      p.rect->rect_ = toScreen(p.box);
    }
    nodes_[j].rect = toScreen(p.box);
    if (!reshaped_) redraws_.push_back(j);
  }
}

// Lays out canvas k afresh and puts its nodes where its old ones were.
void UiLayout::spliceCanvas(size_t k) {
  ++work_.canvases;
  reshaped_ = true;
  redraws_.clear();
  Span& span = spans_[k];
  const uint32_t begin = span.begin, oldEnd = span.end;
  scratchNodes_.clear();
  scratchPlaces_.clear();
  Span fresh = span;
  layOutCanvas(fresh, {scratchNodes_, scratchPlaces_});
  for (Place& p : scratchPlaces_) {
    if (p.parent != kNoParent) p.parent += begin;
    p.end += begin;
  }
  const auto count = static_cast<uint32_t>(scratchNodes_.size());
  const int64_t shift = static_cast<int64_t>(count) - (oldEnd - begin);
  nodes_.erase(nodes_.begin() + begin, nodes_.begin() + oldEnd);
  places_.erase(places_.begin() + begin, places_.begin() + oldEnd);
  nodes_.insert(nodes_.begin() + begin, scratchNodes_.begin(), scratchNodes_.end());
  places_.insert(places_.begin() + begin, scratchPlaces_.begin(), scratchPlaces_.end());
  span.end = begin + count;
  if (shift == 0) return;
  for (size_t i = span.end; i < places_.size(); ++i) {
    Place& p = places_[i];
    if (p.parent != kNoParent) p.parent = static_cast<uint32_t>(p.parent + shift);
    p.end = static_cast<uint32_t>(p.end + shift);
  }
  for (size_t m = k + 1; m < spans_.size(); ++m) {
    spans_[m].begin = static_cast<uint32_t>(spans_[m].begin + shift);
    spans_[m].end = static_cast<uint32_t>(spans_[m].end + shift);
  }
}

ui::ScreenRect UiLayout::toScreen(Box b) const { return {b.x0, height_ - b.y1, b.x1 - b.x0, b.y1 - b.y0}; }

const UiLayout::Node* UiLayout::find(const Object* o) const {
  for (const Node& n : nodes_)
    if (n.object == o) return &n;
  return nullptr;
}

}  // namespace fo
