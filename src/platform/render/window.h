#pragma once
// The game's window and its OpenGL context. Device events come out as our
// own InputEvents; nothing here shows SDL or GL to the rest of the game.
#include <functional>
#include <memory>
#include <string>

#include "platform/input/input_event.h"

namespace fo {

struct WindowOptions {
  std::string title = "Field Ops";
  int width = 1280;   // pixels, > 0
  int height = 720;   // pixels, > 0
  bool fullscreen = false;
  bool vsync = true;  // asked for; a driver that refuses it is not an error
  bool gles = false;  // OpenGL ES 3.0 instead of desktop OpenGL 3.3 core
  bool hidden = false;  // tests and screenshots need no visible window
};

using InputSink = std::function<void(const InputEvent&)>;

class Window {
 public:
  // A window with a current GL context, or nullptr (after one logged
  // warning) when there is no display or no usable OpenGL. When desktop GL
  // fails, OpenGL ES 3.0 is tried before giving up.
  static std::unique_ptr<Window> create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels; mouse and touch events use the same units.
  int width() const { return width_; }
  int height() const { return height_; }
  bool isGles() const { return gles_; }
  bool isFullscreen() const { return fullscreen_; }

  // Hands every pending device event to `sink`, in arrival order. A resize
  // is applied to width()/height() before its event reaches the sink.
  void pollEvents(const InputSink& sink);
  // Hides the cursor and reports relative motion (mouse look). False when
  // the video driver cannot; the game still runs with absolute motion.
  bool setRelativeMouse(bool on);
  void toggleFullscreen();
  // The window's size in pixels (> 0; ignored while fullscreen), and vsync.
  void setSize(int width, int height);
  void setVsync(bool on);
  // Rumbles every open pad at `strength` (0..1) for `seconds`; pads that
  // cannot rumble stay still.
  void rumble(float strength, float seconds);
  // Puts `text` on the system clipboard (the desktop's share); false, with
  // one warning, when the video driver has no clipboard.
  bool setClipboardText(const std::string& text);
  void swapBuffers();

  struct Impl;  // SDL state, private to the render folder

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  void refreshSize();

  std::unique_ptr<Impl> impl_;
  int width_ = 0, height_ = 0;
  bool gles_ = false;
  bool fullscreen_ = false;
};

}  // namespace fo
