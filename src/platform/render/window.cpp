/*
 * Owns the SDL window, its GL context and the open game controllers, and turns SDL events into the
 * game's input events. Creation starts the video subsystem, tries one or two GL flavours, then
 * starts controller support, which may fail without harm. The cached drawable size is refreshed
 * after creation, on size events and after the window's own size or fullscreen changes, and
 * pointer events are translated with it.
 */
#include "platform/render/window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/sdl_events.h"

namespace fo {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool controllers = false;  // the game controller subsystem is up
  std::vector<SDL_GameController*> pads;

  // Teardown runs against the order of creation: pads close while their subsystem is up, and the
  // context goes before its window. The video subsystem is released unconditionally because an
  // Impl is made only after it has started.
  ~Impl() {
    for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {
// Makes a window and a context of one GL flavour; false leaves `impl` without either.
bool tryContext(Window::Impl& impl, const WindowOptions& o, bool gles) {
  // Clears attributes left by an earlier attempt, so the GLES try does not inherit desktop
  // settings.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  // Each attempt makes its own window, since SDL settles the GL attributes when the window is
  // created.
  impl.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                 o.height, flags);
  if (!impl.window) return false;
  impl.context = SDL_GL_CreateContext(impl.window);
  const int version = impl.context ? epoxy_gl_version() : 0;
  // A driver may hand back another flavour or version than asked for, so the context, current
  // since its creation, is checked itself. Epoxy reports 3.3 as 33: a desktop context of 3.1 gives
  // 31 and is refused.
  if (impl.context && epoxy_is_desktop_gl() != gles && version >= (gles ? 30 : 33)) return true;
  if (impl.context) SDL_GL_DeleteContext(impl.context);
  SDL_DestroyWindow(impl.window);
  // Cleared so that neither a second attempt nor ~Impl frees them again.
  impl.context = nullptr;
  impl.window = nullptr;
  return false;
}
}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::warn("no display (", SDL_GetError(), "): running without a window");
    return nullptr;
  }
  // From here on an early return cleans up through ~Impl.
  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "dummy") {
    log::warn("the dummy video driver has no OpenGL: running without a window");
    return nullptr;
  }
  bool ok = tryContext(*impl, options, options.gles);
  // Desktop GL missing (an EGL-only system): GLES 3.0 runs the same shaders.
  if (!ok && !options.gles) ok = tryContext(*impl, options, true);
  if (!ok) {
    log::warn("no usable OpenGL 3.3 or GLES 3.0 (", SDL_GetError(), "): running without a window");
    return nullptr;
  }
  // Some drivers (Xvfb's among them) refuse vsync; the frame clock copes.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // Remembered so that ~Impl quits only a subsystem that started.
  impl->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<Window> w(new Window(std::move(impl)));
  w->gles_ = !epoxy_is_desktop_gl();
  w->fullscreen_ = options.fullscreen;
  // The window system may not grant the requested size, and fullscreen takes the desktop's.
  w->refreshSize();
  return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, because the unique_ptr must be able to delete it.
Window::~Window() = default;

// Drawable pixels, which on a high-density display can outnumber the window's own units.
void Window::refreshSize() { SDL_GL_GetDrawableSize(impl_->window, &width_, &height_); }

void Window::pollEvents(const InputSink& sink) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_CONTROLLERDEVICEADDED) {
      // For an added device `which` is a device index; for a removed one it is an instance id,
      // hence the different lookup below. Pads already plugged in at start are announced by the
      // same event.
      if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
        impl_->pads.push_back(pad);
        const char* name = SDL_GameControllerName(pad);
        if (sink) sink({InputEventKind::GamepadConnected, name ? name : "pad"});
      }
      continue;
    }
    if (ev.type == SDL_CONTROLLERDEVICEREMOVED) {
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(ev.cdevice.which);
      // A pad that was never opened has nothing to close or report.
      if (!pad) continue;
      const char* name = SDL_GameControllerName(pad);
      // The name belongs to the pad, so it is reported before the pad is closed.
      if (sink) sink({InputEventKind::GamepadDisconnected, name ? name : "pad"});
      std::erase(impl_->pads, pad);
      SDL_GameControllerClose(pad);
      continue;
    }
    // No `continue` here: the resize goes on to translation with the new size already in place.
    if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshSize();
    if (auto e = translateEvent(ev, width_, height_); e && sink) sink(*e);
  }
}

void Window::rumble(float strength, float seconds) {
  // Clamping first keeps the product within 16 bits; 0.5 gives 32767. Both motors get the same
  // level.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
  const auto ms = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000);
  for (SDL_GameController* p : impl_->pads) SDL_GameControllerRumble(p, level, level, ms);
}

bool Window::setRelativeMouse(bool on) {
  if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) return true;
  log::writeOnce("relative mouse", log::Level::Warning,
                 log::concat("relative mouse mode unavailable (", SDL_GetError(), ")"));
  return false;
}

bool Window::setClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  log::writeOnce("clipboard", log::Level::Warning, log::concat("clipboard unavailable (", SDL_GetError(), ")"));
  return false;
}

void Window::toggleFullscreen() {
  const bool next = !fullscreen_;
  if (SDL_SetWindowFullscreen(impl_->window, next ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::warn("fullscreen switch failed: ", SDL_GetError());
    return;
  }
  // Changed only after SDL agreed, so a failed switch leaves the flag matching the window.
  fullscreen_ = next;
  refreshSize();
}

void Window::setSize(int width, int height) {
  if (width <= 0 || height <= 0 || fullscreen_) return;  // a fullscreen window keeps the desktop's size
  SDL_SetWindowSize(impl_->window, width, height);
  refreshSize();
}

void Window::setVsync(bool on) {
  // A driver that refuses is not an error, as at start.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::swapBuffers() { SDL_GL_SwapWindow(impl_->window); }

}  // namespace fo
