#pragma once
// An engine with input and UI systems in a 1280x720 window, a canvas made
// for that size, and a Probe that records the operations UI events call.
#include <gtest/gtest.h>

#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace fo::test {

class Probe : public Component {
 public:
  std::vector<std::string> calls;
  static void describe(TypeBuilder<Probe>& t) {
    t.name("Probe").op("Hold", &Probe::Hold).op("Click", &Probe::Click).op("Zoom", &Probe::Zoom);
  }
  void Hold(bool on) { calls.push_back(on ? "hold on" : "hold off"); }
  void Click() { calls.push_back("click"); }
  void Zoom(float v) { calls.push_back("zoom " + std::to_string(v)); }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvas = &engine.createObject("Canvas");
    canvas->addComponent<Canvas>();
    probe = &engine.createObject("Probe").addComponent<Probe>();
  }

  // A UiRect object under `parent` (the canvas by default) centred at
  // (x, y) window pixels (top-left origin) with the given size.
  Object& place(const char* name, float x, float y, float w, float h, Object* parent = nullptr) {
    Object& o = engine.createObject(name, parent ? parent : canvas);
    UiRect& r = o.addComponent<UiRect>();
    r.setAnchors({0, 1}, {0, 1});  // top-left corner of the parent
    r.setAnchoredPosition({x, -y});
    r.setSize({w, h});
    return o;
  }
  UiEvent event(const char* op) { return {probe->object().ref(), op, {}}; }
  void frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) input.feed(e);
    engine.frame(1.0f / 60.0f);
  }

  Engine engine;
  InputSystem input{engine};
  UiSystem ui{engine, input};
  Object* canvas = nullptr;
  Probe* probe = nullptr;
};

using S = ScriptedInput;

}  // namespace fo::test
