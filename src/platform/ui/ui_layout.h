#pragma once
// One pass over every active canvas: the window rectangle of each active
// object under it, in draw order (canvases by render mode, then sort order,
// then hierarchy; objects depth first in hierarchy order).
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/screen_rect.h"

namespace fo {

class Button;
class Image;
class Text;

class UiLayout {
 public:
  struct Node {
    Object* object;
    ui::ScreenRect rect;
    float scale;  // window pixels per reference pixel of its canvas
    // The object's first Image, Text and Button, found in the same look at
    // its components as its rectangle (the draw list needs no look of its own).
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
  };

  // Lays out `engine`'s canvases in a window of width x height pixels.
  UiLayout(const Engine& engine, int width, int height);
  UiLayout() = default;  // empty, for laying out later
  // Lays out again, as the constructor does, in the storage of the last
  // layout (the UI lays out every frame).
  void layOut(const Engine& engine, int width, int height);

  const std::vector<Node>& nodes() const { return nodes_; }
  // The node of `o`, or nullptr when `o` was not laid out.
  const Node* find(const Object* o) const;

 private:
  struct Box {
    float x0, y0, x1, y1;  // pixels, y up from the window's bottom
  };
  void visit(Object& o, Box parent, float scale);
  ui::ScreenRect toScreen(Box b) const;

  float width_ = 1, height_ = 1;
  std::vector<Node> nodes_;
};

}  // namespace fo
