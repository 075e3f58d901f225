#pragma once
// The UI in the frame: in the input phase it brings the kept layout of every
// active canvas up to date,
// hands this frame's mouse and touch events to the element under each
// pointer (top-most first), and in the render phase it builds the draw list.
// Each finger captures the element it went down on, so a thumb on the
// joystick and another on the fire button both work; the mouse's left
// button is finger -1, except while the input system has the mouse captured
// for looking.
#include <cstdint>
#include <map>

#include "platform/engine/engine.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/ui_draw.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_layout.h"

namespace fo {

class InputSystem;

class UiSystem : public EngineSystem {
 public:
  static constexpr int kOrder = 0;  // after the InputSystem

  // Joins `engine`'s systems at kOrder and leaves them when destroyed.
  UiSystem(Engine& engine, InputSystem& input);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Window size in pixels; window resize events also set it.
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }

  const ui::DrawList& drawList() const { return drawList_; }
  // The layout as the last phase left it.
  const UiLayout& layout() const { return layout_; }
  // Keys and pads on the menus.
  const ui::Focus& focus() const { return focus_; }

  void onInput() override;
  void onRender() override;

  // The UI system of `engine`, or nullptr.
  static UiSystem* of(const Engine& engine);

 private:
  void pointerDown(int64_t id, Vec2 at, const UiLayout& layout);
  void pointerMove(int64_t id, Vec2 at);
  void pointerUp(int64_t id, Vec2 at);
  void cancelPointer(int64_t id);  // ends a press without a click
  void dropLostCaptures();

  struct Capture {
    Ref<ui::PointerTarget> target;
    ui::Pointer pointer;
  };
  Engine& engine_;
  InputSystem& input_;
  int width_ = 1280, height_ = 720;
  std::map<int64_t, Capture> captures_;
  ui::DrawList drawList_;
  UiLayout layout_;  // kept between frames; each phase refreshes what changed
  // Where each node's items sit in drawList_, and how many of its items
  // are the layout's (the rest is the focus ring).
  std::vector<ui::ItemRange> itemRanges_;
  size_t layoutItems_ = 0;
  ui::DrawList scratch_;  // a node drawn again, before it goes in place
  ui::Focus focus_;
};

}  // namespace fo
