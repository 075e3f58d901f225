#pragma once
// Shared pieces of the renderer tests: a hidden window (or a skip when the
// machine has no display), PNG reading, and a visibility recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/render/window.h"

namespace fo::test {

inline constexpr int kWidth = 320, kHeight = 240;

void registerComponentsOnce();
// A hidden kWidth x kHeight window, or nullptr when none can be made.
std::unique_ptr<Window> makeWindow(bool gles);

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  Color at(int x, int y) const;  // 0..1 channels
  int distinctColors() const;
};
Image readPng(const std::string& path);
std::string tempPath(const std::string& name);

class VisibilityProbe : public Component {
 public:
  static void describe(TypeBuilder<VisibilityProbe>& t) { t.name("VisibilityProbe"); }
  void onBecameVisible() override { events.push_back("visible"); }
  void onBecameInvisible() override { events.push_back("invisible"); }
  std::vector<std::string> events;
};

}  // namespace fo::test

// Skips the test when there is no display (or no OpenGL of that flavour).
#define FO_WINDOW_OR_SKIP(var, gles)                                                   \
  auto var = ::fo::test::makeWindow(gles);                                             \
  if (!var) GTEST_SKIP() << "no display with " << ((gles) ? "GLES 3.0" : "OpenGL 3.3"); \
  static_assert(true)
