#pragma once
// What the UI asks the renderer to draw this frame: coloured shapes and text
// in window pixels (top-left origin), back to front.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace fo {
class Engine;
}

namespace fo::ui {

// Hole is the rectangle less its inscribed ellipse: a scope's surround.
enum class Shape : uint8_t { Rect, RoundedRect, Circle, Ring, Triangle, Hole };
// How fillAmount cuts the shape: left to right, or clockwise from the top.
enum class Fill : uint8_t { None, Horizontal, Radial };
enum class Align : uint8_t { Left, Center, Right };

struct DrawQuad {
  float x, y, w, h;  // pixels, top-left origin
  Color color;
  Shape shape = Shape::Rect;
  Fill fill = Fill::None;
  float fillAmount = 1;  // 0..1, used when fill is not None
  float rotation = 0;    // degrees clockwise about the centre
  std::string sprite;    // the Image's picture name ("" for a plain shape)
  friend bool operator==(const DrawQuad&, const DrawQuad&) = default;
};

struct DrawText {
  float x, y, w, h;  // the box the text is aligned in, pixels, top-left origin
  std::string text;
  float size;        // glyph height in pixels
  Color color;
  Align align = Align::Center;
  bool bold = false;
  friend bool operator==(const DrawText&, const DrawText&) = default;
};

struct DrawItem {
  bool isText;
  DrawQuad quad;
  DrawText text;
};

struct DrawList {
  std::vector<DrawItem> items;  // back-to-front order
  int screenWidth = 0, screenHeight = 0;
  // Empties the list, keeping its items aside for add() to hand out again.
  void clear();
  // A new item at the end: a kept one when there is one, its strings with
  // their storage. Every field is stale: set isText and the half it names,
  // and clear the other half's string.
  DrawItem& add();

 private:
  std::vector<DrawItem> kept_;
  size_t reused_ = 0;
};

// The UI system's list of the last onRender; an empty list when `engine`
// has no UI system.
const DrawList& currentDrawList(const Engine& engine);

}  // namespace fo::ui
