#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_layout.h"

namespace fo {

namespace {

constexpr int64_t kMouse = -1;  // the mouse's left button acts as this finger

std::vector<UiSystem*>& systems() {
  static std::vector<UiSystem*> all;
  return all;
}

bool isMouse(InputEventKind k) {
  return k == InputEventKind::MouseDown || k == InputEventKind::MouseMove || k == InputEventKind::MouseUp;
}

}  // namespace

UiSystem::UiSystem(Engine& engine, InputSystem& input) : engine_(engine), input_(input) {
  engine_.addSystem(this, kOrder);
  systems().push_back(this);
}

UiSystem::~UiSystem() {
  engine_.removeSystem(this);
  std::erase(systems(), this);
}

UiSystem* UiSystem::of(const Engine& engine) {
  for (UiSystem* s : systems())
    if (&s->engine_ == &engine) return s;
  return nullptr;
}

void UiSystem::setScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void UiSystem::onInput() {
  for (const InputEvent& e : input_.frameEvents())
    if (e.kind == InputEventKind::WindowResized) setScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
  dropLostCaptures();
  const bool mouseIsGames = input_.mouseCaptured();
  if (mouseIsGames) cancelPointer(kMouse);
  // The kept layout, brought up to date when a press or the focus needs it
  // (most frames neither does): presses hit what the player sees.
  bool fresh = false;
  auto laidOut = [&]() -> const UiLayout& {
    if (!fresh) layout_.refresh(engine_, width_, height_);
    fresh = true;
    return layout_;
  };
  for (const InputEvent& e : input_.frameEvents()) {
    const Vec2 at{e.x, e.y};
    if (mouseIsGames && isMouse(e.kind)) continue;
    switch (e.kind) {
      case InputEventKind::TouchDown: pointerDown(e.finger, at, laidOut()); break;
      case InputEventKind::TouchMove: pointerMove(e.finger, at); break;
      case InputEventKind::TouchUp: pointerUp(e.finger, at); break;
      case InputEventKind::MouseDown:
        if (e.button == 1) pointerDown(kMouse, at, laidOut());
        break;
      case InputEventKind::MouseMove: pointerMove(kMouse, at); break;
      case InputEventKind::MouseUp:
        if (e.button == 1) pointerUp(kMouse, at);
        break;
      case InputEventKind::FocusLost:
        // Fingers and buttons lifted elsewhere never report back.
        while (!captures_.empty()) pointerUp(captures_.begin()->first, captures_.begin()->second.pointer.position);
        break;
      default: break;
    }
  }
  // After the pointers, up to date again: a click that opened a screen is seen this frame.
  fresh = false;
  focus_.update(input_, engine_, laidOut);
}

void UiSystem::dropLostCaptures() {
  // Elements that went inactive sent their own release when disabled.
  std::erase_if(captures_, [](auto& entry) {
    ui::PointerTarget* t = entry.second.target.get();
    if (!t || !t->isActiveAndEnabled()) return true;
    if (t->keepsPointer()) return false;
    t->pointerUp(entry.second.pointer, false);
    return true;
  });
}

void UiSystem::cancelPointer(int64_t id) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Capture c = it->second;
  captures_.erase(it);
  // Let go outside: a button pressed before the capture does not click.
  if (ui::PointerTarget* t = c.target.get(); t && t->isActiveAndEnabled()) t->pointerUp(c.pointer, false);
}

void UiSystem::pointerDown(int64_t id, Vec2 at, const UiLayout& layout) {
  if (captures_.contains(id)) pointerUp(id, at);  // a lost up: end the old press first
  // The top-most catcher takes the press, for itself or the element it is part of.
  ui::PointerTarget* target = ui::targetAt(layout, at);
  if (!target) return;
  const UiLayout::Node* node = layout.find(&target->object());
  if (!node) return;
  ui::Pointer p{id, at, node->rect, node->scale};
  if (target->pointerDown(p)) captures_[id] = {Ref<ui::PointerTarget>(target), p};
}

void UiSystem::pointerMove(int64_t id, Vec2 at) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  ui::PointerTarget* t = it->second.target.get();
  if (!t || !t->isActiveAndEnabled()) return;
  it->second.pointer.position = at;
  t->pointerMove(it->second.pointer);
}

void UiSystem::pointerUp(int64_t id, Vec2 at) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  if (it->second.pointer.position != at) pointerMove(id, at);
  Capture c = it->second;
  captures_.erase(it);
  if (ui::PointerTarget* t = c.target.get(); t && t->isActiveAndEnabled())
    t->pointerUp(c.pointer, c.pointer.rect.contains(at));
}

void UiSystem::onRender() {
  layout_.refresh(engine_, width_, height_);
  // The list of the last frame stands but for the nodes that changed; the
  // focus ring goes on top of it afresh each frame.
  drawList_.items.resize(layoutItems_);
  bool redrawn = !layout_.reshaped();
  for (uint32_t i : layout_.redraws()) {
    if (!redrawn) break;
    redrawn = ui::redrawNode(layout_, i, itemRanges_, drawList_, scratch_);
  }
  if (!redrawn) {
    drawList_.clear();
    ui::drawLayout(layout_, drawList_, &itemRanges_);
  }
  layout_.takeRedraws();
  layoutItems_ = drawList_.items.size();
  drawList_.screenWidth = width_;
  drawList_.screenHeight = height_;
  focus_.draw(layout_, drawList_);
}

}  // namespace fo
