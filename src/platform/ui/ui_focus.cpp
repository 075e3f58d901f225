/*
 * Turns a frame's keys, pad buttons and stick into at most one action on the focused element, and
 * draws the ring around it. Each update reads the input, asks for the layout only when some button
 * marks a screen, gathers the reachable elements and replaces a focus that is no longer among
 * them. Then cancel goes first, followed by a slider step, a move, a tab or a press. The stick's
 * last position and the ring's visibility carry over between updates, so update should run once a
 * frame, even while no screen takes keys.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace fo::ui {

namespace {

constexpr int64_t kKeys = -2;          // the keyboard or pad, as a pointer id
constexpr float kStickEdge = 0.5f;     // a stick pushed this far moves the focus once
constexpr float kSliderStep = 0.05f;   // of a slider's range, per press
const Color kRing{1.0f, 0.85f, 0.2f, 1};

// An image that is a raycast target counts even without a pointer target, which is how a dialog's
// background blocks what lies under it.
bool catchesPointer(const Object& o) {
  if (auto* t = o.getComponent<PointerTarget>(); t && t->enabled()) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->enabled() && img->raycastTarget;
}

bool interactable(const PointerTarget& t) {
  if (const auto* b = dynamic_cast<const Button*>(&t)) return b->interactable();
  if (const auto* s = dynamic_cast<const Slider*>(&t)) return s->interactable;
  return false;  // the joystick and the look field are for pointers
}

const Button* asButton(const PointerTarget* t) { return dynamic_cast<const Button*>(t); }

// What a frame's presses ask of the focus.
struct Asked {
  Vec2 move{0, 0};
  int tab = 0;  // +1 next, -1 previous
  bool press = false, cancel = false, pointer = false;
};

// Later input overwrites earlier input, and the stick is looked at last, y after x. A stick going
// from (0.2, 0) to (0.8, -0.7) in one frame therefore asks for {0, -1}, up, because y grows
// downwards here.
Asked read(const InputSystem& input, Vec2 stick, Vec2 stickBefore) {
  Asked a;
  for (const InputEvent& e : input.frameEvents()) {
    const std::string& k = e.key;
    if (e.kind == InputEventKind::KeyDown || e.kind == InputEventKind::GamepadButtonDown) {
      if (k == "up" || k == "dpup") a.move = {0, -1};
      else if (k == "down" || k == "dpdown") a.move = {0, 1};
      else if (k == "left" || k == "dpleft") a.move = {-1, 0};
      else if (k == "right" || k == "dpright") a.move = {1, 0};
      else if (k == "tab") a.tab = input.keyHeld("left shift") || input.keyHeld("right shift") ? -1 : 1;
      else if (k == "return" || k == "keypad enter" || (k == "a" && e.kind == InputEventKind::GamepadButtonDown))
        a.press = true;
      else if (k == "escape" || (k == "b" && e.kind == InputEventKind::GamepadButtonDown)) a.cancel = true;
    }
    const bool moved = e.kind == InputEventKind::MouseMove && (e.dx != 0 || e.dy != 0);
    if (moved || e.kind == InputEventKind::MouseDown || e.kind == InputEventKind::TouchDown) a.pointer = true;
  }
  // The stick moves the focus once each time it is pushed past the edge.
  if (std::fabs(stick.x) > kStickEdge && std::fabs(stickBefore.x) <= kStickEdge) a.move = {stick.x > 0 ? 1.f : -1.f, 0};
  if (std::fabs(stick.y) > kStickEdge && std::fabs(stickBefore.y) <= kStickEdge) a.move = {0, stick.y > 0 ? 1.f : -1.f};
  return a;
}

// Some live button of `engine` marks a screen that takes keys.
bool screenTakesKeys(const Engine& engine) {
  return std::any_of(Button::live().begin(), Button::live().end(), [&engine](const Button* b) {
    return &b->engine() == &engine && (b->defaultFocus || b->cancel);
  });
}

// Sends down and up together at the element's centre, so no press stays held between frames. The
// up is sent only if the element took the down.
void press(PointerTarget& t, const UiLayout& layout) {
  const UiLayout::Node* n = layout.find(&t.object());
  if (!n) return;
  Pointer p{kKeys, n->rect.center(), n->rect, n->scale};
  if (t.pointerDown(p)) t.pointerUp(p, true);
}

}  // namespace

PointerTarget* targetAt(const UiLayout& layout, Vec2 at) {
  const auto& nodes = layout.nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->rect.contains(at) || !it->object->activeInHierarchy() || !catchesPointer(*it->object)) continue;
    // The search ends at the first node that catches the pointer, even when this gives nullptr:
    // going on would reach elements behind a blocking image. Looking through the parents lets an
    // image inside a button lead to that button.
    auto* target = it->object->getComponentInParent<PointerTarget>();
    return target && target->isActiveAndEnabled() ? target : nullptr;
  }
  return nullptr;
}

std::vector<PointerTarget*> Focus::candidates(const UiLayout& layout) const {
  std::vector<PointerTarget*> out;
  bool panel = false;
  for (const UiLayout::Node& n : layout.nodes()) {
    auto* t = n.object->getComponent<PointerTarget>();
    if (!t || !t->isActiveAndEnabled() || !interactable(*t) || n.rect.w <= 0 || n.rect.h <= 0) continue;
    // Only the centre is tested: an element covered just at its edge stays reachable, one covered
    // at its centre drops out.
    if (targetAt(layout, n.rect.center()) != t) continue;  // under a dialog, or off its own rectangle
    if (const Button* b = asButton(t)) panel = panel || b->defaultFocus || b->cancel;
    out.push_back(t);
  }
  // The mark has to be on a button that can be reached now; a marked button hidden under a dialog
  // doesn't count.
  if (!panel) out.clear();
  return out;
}

void Focus::move(const std::vector<PointerTarget*>& all, const UiLayout& layout, Vec2 direction) {
  const UiLayout::Node* from = layout.find(&focus_->object());
  if (!from) return;
  const Vec2 at = from->rect.center();
  PointerTarget* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (PointerTarget* t : all) {
    if (t == focus_.get()) continue;
    // Each element in the list came from a node of this same layout, so find can't return nullptr
    // here.
    const Vec2 d = layout.find(&t->object())->rect.center() - at;
    const float along = d.x * direction.x + d.y * direction.y;
    if (along <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Moving right, an element at offset (100, 0) scores 100, while a closer one at (60, 30)
    // scores 60 + 2 * 30 = 120 and loses.
    const float score = along + 2 * across;  // straight ahead first, then the nearest
    if (score < bestScore) bestScore = score, best = t;
  }
  if (best) focus_ = best;
}

void Focus::update(const InputSystem& input, const Engine& engine,
                   const std::function<const UiLayout&()>& laidOut) {
  cancelled_ = false;
  const Vec2 stick{input.gamepadAxis("leftx"), input.gamepadAxis("lefty")};
  const Asked a = read(input, stick, stickBefore_);
  stickBefore_ = stick;
  // Done before the keys are handled, so a key pressed in the same frame brings the ring back.
  if (a.pointer) shown_ = false;

  if (!screenTakesKeys(engine)) {
    focus_.reset();
    return;
  }
  const UiLayout& layout = laidOut();
  const std::vector<PointerTarget*> all = candidates(layout);
  if (all.empty()) {
    focus_.reset();
    return;
  }
  if (std::find(all.begin(), all.end(), focus_.get()) == all.end()) {
    // A new screen: its default, the last marked (the latest level opened), else its first.
    focus_ = all.front();
    // There is no break on purpose: the last marked button has to win.
    for (PointerTarget* t : all)
      if (const Button* b = asButton(t); b && b->defaultFocus) focus_ = t;
  }

  if (a.cancel) {
    // The cancel of what is on top: the last one laid out.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (const Button* b = asButton(*it); b && b->cancel) {
        press(**it, layout);
        cancelled_ = true;
        break;
      }
    // Returns even when no cancel button was found, so a move or press from the same frame is
    // dropped.
    return;
  }
  const bool asked = a.move != Vec2{0, 0} || a.tab != 0 || a.press;
  if (!asked) return;
  // Only a move waits for the ring to be visible already; tab, press and slider steps act at once.
  const bool wasShown = shown_;
  shown_ = true;
  auto* slider = dynamic_cast<Slider*>(focus_.get());
  // Left and right stay with a focused slider, so only up, down or tab leave it.
  if (slider && a.move.y == 0 && a.move.x != 0) {
    slider->step(a.move.x * kSliderStep);
  } else if (a.move != Vec2{0, 0}) {
    if (wasShown) move(all, layout, a.move);  // the first press shows where the focus is
  } else if (a.tab != 0) {
    const auto at = std::find(all.begin(), all.end(), focus_.get()) - all.begin();
    const auto n = static_cast<long>(all.size());
    // The remainder of a negative number is negative in C++, hence the added n: Shift+Tab from 0
    // among 4 elements gives (-1 + 4) % 4 = 3, the last one.
    focus_ = all[static_cast<size_t>(((at + a.tab) % n + n) % n)];
  } else if (a.press) {
    press(*focus_, layout);
  }
}

void Focus::draw(const UiLayout& layout, DrawList& out) const {
  if (!shown_ || !focus_ || !focus_->isActiveAndEnabled()) return;
  const UiLayout::Node* n = layout.find(&focus_->object());
  if (!n) return;
  // The ring lies outside the element and is at least 3 pixels thick: scale 0.5 gives 3 rather
  // than 2, and scale 2 gives 8, so an element 100 wide gets a ring 116 wide.
  const float t = std::max(3.0f, 4 * n->scale), x = n->rect.x - t, y = n->rect.y - t;
  const float w = n->rect.w + 2 * t, h = n->rect.h + 2 * t;
  for (const DrawQuad& q : {DrawQuad{x, y, w, t, kRing}, DrawQuad{x, y + h - t, w, t, kRing},
                           DrawQuad{x, y, t, h, kRing}, DrawQuad{x + w - t, y, t, h, kRing}}) {
    DrawItem& item = out.add();
    item.isText = false;
    item.quad = q;
    item.text.text.clear();
  }
}

}  // namespace fo::ui
