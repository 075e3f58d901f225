#pragma once
// The root of a UI tree. Everything below it lays out in the window; sizes
// and positions are in reference pixels, scaled by how the window compares
// with the reference resolution (width and height weigh the same).
#include <vector>

#include "platform/ui/ui_enum_codecs.h"

namespace fo {

class Canvas final : public Component {
 public:
  enum class RenderMode : uint8_t { ScreenOverlay = 0, CameraSpace = 1 };

  // Camera-space canvases draw like overlays but behind every overlay one.
  RenderMode renderMode = RenderMode::ScreenOverlay;
  int sortOrder = 0;             // higher draws later (on top) within a render mode
  float referenceWidth = 1280;   // pixels the layout was made for, > 0
  float referenceHeight = 720;

  // Window pixels per reference pixel, from the last layout.
  float scaleFactor() const { return scaleFactor_; }

  static void describe(TypeBuilder<Canvas>& t);
  ~Canvas() override;
  void onEnable() override;
  void onDisable() override;

  // The live canvases (enabled, on active objects) of every engine, in the
  // order they came alive: the layout starts from these, not from a walk
  // over every object.
  static const std::vector<Canvas*>& live() { return live_; }
  // Changes each time a canvas comes alive or stops being live.
  static uint64_t liveStamp() { return liveStamp_; }

 private:
  friend class UiLayout;
  static std::vector<Canvas*> live_;
  static uint64_t liveStamp_;
  float scaleFactor_ = 1;
};

template <> struct FieldCodec<Canvas::RenderMode> : ui::RangedEnumCodec<Canvas::RenderMode, 1> {};

}  // namespace fo
