#pragma once
// The window rectangle of each active object under every active canvas, in
// draw order (canvases by render mode, then sort order, then hierarchy;
// objects depth first in hierarchy order).
//
// The layout is kept between frames. refresh() asks the objects' change
// stamps what changed since the last pass and lays out again only that: a
// canvas whose objects changed shape (activated, re-parented, children or UI
// components added, removed, enabled) is laid out afresh; a rect moved or
// resized re-lays out its own subtree in place; a canvas with no change is
// not walked. The screen size, the device that shows touch-only parts, the
// set of live canvases or a canvas's own settings changing lays out
// everything. Text, colours and fills decide no rectangle: their nodes are
// only noted for the draw list to draw again.
#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/screen_rect.h"

namespace fo {

class Button;
class Canvas;
class Image;
class Slider;
class Text;
class UiRect;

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
  // Lays out everything afresh, as the constructor does, in the storage of
  // the last layout.
  void layOut(const Engine& engine, int width, int height);
  // Brings the last layout up to date with what changed since it was made.
  void refresh(const Engine& engine, int width, int height);

  const std::vector<Node>& nodes() const { return nodes_; }
  // The node of `o`, or nullptr when `o` was not laid out.
  const Node* find(const Object* o) const;

  // What the last layOut or refresh did (for tests and benchmarks).
  struct Work {
    bool all = false;   // laid out everything afresh
    int canvases = 0;   // canvases laid out afresh
    int subtrees = 0;   // moved or resized rects laid out again in place
  };
  const Work& lastWork() const { return work_; }

  // For a kept draw list: whether the nodes themselves changed since the
  // last takeRedraws() (then draw everything), else the nodes that may look
  // different (changed, moved, or above something that did).
  bool reshaped() const { return reshaped_; }
  const std::vector<uint32_t>& redraws() const { return redraws_; }
  void takeRedraws();

 private:
  struct Box {
    float x0, y0, x1, y1;  // pixels, y up from the window's bottom
  };
  static constexpr uint32_t kNoParent = UINT32_MAX;
  // What a node needs to be laid out again in place, beside nodes_.
  struct Place {
    Box box;
    UiRect* rect;
    const Slider* slider;
    uint32_t parent;  // index of the parent's node, kNoParent for a canvas
    uint32_t end;     // one past the last node of its subtree
    float shownValue; // the slider value its fill and handle show
  };
  // One canvas's run of nodes and the settings it was laid out with.
  struct Span {
    Canvas* canvas;
    uint32_t begin, end;
    bool front;
    int sortOrder;
    float referenceWidth, referenceHeight;
  };
  struct Out {
    std::vector<Node>& nodes;
    std::vector<Place>& places;
  };

  bool settled(const Engine& engine, int width, int height) const;
  void layOutCanvas(Span& span, Out out);
  void visit(Object& o, uint32_t parent, float scale, Out out);
  Box boxIn(const UiRect& r, Box parent, float scale) const;
  void spliceCanvas(size_t k);
  bool refreshNode(uint32_t i, bool rectsRedone);
  void relayOutSubtree(uint32_t i);
  void showSliders();
  void noteSliders();
  ui::ScreenRect toScreen(Box b) const;

  float width_ = 1, height_ = 1;
  bool touchShown_ = true;
  uint64_t builtAt_ = 0, liveSeen_ = 0;
  std::vector<Node> nodes_;
  std::vector<Place> places_;
  std::vector<Span> spans_;
  std::vector<uint32_t> sliders_;  // nodes with a slider
  bool reshaped_ = true;
  std::vector<uint32_t> redraws_;
  std::vector<Node> scratchNodes_;
  std::vector<Place> scratchPlaces_;
  Work work_;
};

}  // namespace fo
