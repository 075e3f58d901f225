/*
 * Turns a single SDL event into at most one InputEvent, keeping no state between calls.
 * translateEvent picks the case by event type and hands window and finger events to helpers; the
 * rest it fills in itself, starting from make, which sets the kind and leaves the other fields at
 * their defaults. Only resizes and touches use the width and height passed in, since mouse
 * positions are already in window coordinates. Keys, buttons and axes are identified by lower-case
 * name, and an event whose name comes out empty is dropped.
 */
#include "platform/render/sdl_events.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace fo {
namespace {
// Null becomes an empty string, which the callers test for to drop the event. The lambda takes
// unsigned char because std::tolower is undefined for negative values, which bytes above 127 can
// be as plain char.
std::string lower(const char* s) {
  std::string out = s ? s : "";
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

InputEvent make(InputEventKind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}

std::optional<InputEvent> windowEvent(const SDL_WindowEvent& w, int width, int height) {
  switch (w.event) {
    // The new size is the caller's width and height, not the numbers in the SDL event, so the
    // caller must pass the size after the change.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      InputEvent e = make(InputEventKind::WindowResized);
      e.x = static_cast<float>(width);
      e.y = static_cast<float>(height);
      return e;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: return make(InputEventKind::FocusGained);
    case SDL_WINDOWEVENT_FOCUS_LOST: return make(InputEventKind::FocusLost);
    // Minimising and restoring a window give the same pair of events as a phone app going to the
    // background and back.
    case SDL_WINDOWEVENT_MINIMIZED: return make(InputEventKind::AppPaused);
    case SDL_WINDOWEVENT_RESTORED: return make(InputEventKind::AppResumed);
    default: return std::nullopt;
  }
}

std::optional<InputEvent> touch(InputEventKind kind, const SDL_TouchFingerEvent& f, int width, int height) {
  InputEvent e = make(kind);
  e.finger = static_cast<int64_t>(f.fingerId);
  e.x = f.x * static_cast<float>(width);
  e.y = f.y * static_cast<float>(height);
  e.dx = f.dx * static_cast<float>(width);
  e.dy = f.dy * static_cast<float>(height);
  return e;
}
}  // namespace

std::optional<InputEvent> translateEvent(const SDL_Event& ev, int width, int height) {
  switch (ev.type) {
    case SDL_QUIT: return make(InputEventKind::Quit);
    // A phone sends the app to the background and back; one event each way.
    case SDL_APP_WILLENTERBACKGROUND: return make(InputEventKind::AppPaused);
    case SDL_APP_DIDENTERFOREGROUND: return make(InputEventKind::AppResumed);
    case SDL_WINDOWEVENT: return windowEvent(ev.window, width, height);
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat in SDL; the game wants one down and one up.
      if (ev.key.repeat) return std::nullopt;
      InputEvent e = make(ev.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp);
      // SDL returns an empty name for a key it cannot name, hence the check below.
      e.key = lower(SDL_GetKeyName(ev.key.keysym.sym));
      if (e.key.empty()) return std::nullopt;
      return e;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // a touch already reported
      InputEvent e = make(InputEventKind::MouseMove);
      e.x = static_cast<float>(ev.motion.x);
      e.y = static_cast<float>(ev.motion.y);
      e.dx = static_cast<float>(ev.motion.xrel);
      e.dy = static_cast<float>(ev.motion.yrel);
      return e;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent e = make(ev.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MouseDown : InputEventKind::MouseUp);
      e.button = ev.button.button;  // SDL numbers them 1 left, 2 middle, 3 right, as we do
      e.x = static_cast<float>(ev.button.x);
      e.y = static_cast<float>(ev.button.y);
      return e;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      InputEvent e = make(InputEventKind::MouseWheel);
      // With flipped scrolling SDL reports the opposite sign; multiplying by -1 undoes it, so a
      // flipped y of -1 arrives as 1.
      const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      e.dx = static_cast<float>(ev.wheel.x) * flip;
      e.dy = static_cast<float>(ev.wheel.y) * flip;
      return e;
    }
    case SDL_FINGERDOWN: return touch(InputEventKind::TouchDown, ev.tfinger, width, height);
    case SDL_FINGERMOTION: return touch(InputEventKind::TouchMove, ev.tfinger, width, height);
    case SDL_FINGERUP: return touch(InputEventKind::TouchUp, ev.tfinger, width, height);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputEvent e = make(ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventKind::GamepadButtonDown
                                                              : InputEventKind::GamepadButtonUp);
      // SDL returns null for a button it does not know; lower makes that empty and the event is
      // dropped.
      e.key = lower(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(ev.cbutton.button)));
      if (e.key.empty()) return std::nullopt;
      return e;
    }
    case SDL_CONTROLLERAXISMOTION: {
      InputEvent e = make(InputEventKind::GamepadAxis);
      e.key = lower(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(ev.caxis.axis)));
      if (e.key.empty()) return std::nullopt;
      // The raw axis runs from -32768 to 32767, so the lowest value divides to just under -1 and
      // the clamp brings it back.
      e.value = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
      return e;
    }
    default: return std::nullopt;
  }
}

}  // namespace fo
