#pragma once
// Rebinding on the settings screen. A KeyBindingRow shows the key (or pad
// button) a named button is on and, pressed, asks the RebindPrompt for a new
// one: the prompt waits for the next key or pad press of that family,
// binds it, and says what a clash did ("E was on Lean Right, which now
// takes Space"). Escape, or the pad's Back, leaves the binding as it was.
#include <string>

#include "platform/engine/type_info.h"
#include "platform/input/rebinding.h"

namespace fo {
class Text;
}

namespace game {

class KeyBindingRow : public fo::Component {
 public:
  std::string button;         // the named button ("Jump")
  bool pad = false;           // the pad's binding; else the keyboard and mouse one
  fo::Ref<fo::Text> label;    // shows the control's glyph

  static void describe(fo::TypeBuilder<KeyBindingRow>& t);
  void onEnable() override { refresh(); }
  void Rebind();
  void refresh();
  fo::input::Family family() const { return pad ? fo::input::Family::Pad : fo::input::Family::KeyboardMouse; }
};

class RebindPrompt : public fo::Component {
 public:
  static inline fo::Ref<RebindPrompt> ins;  // the prompt of the open settings screen

  fo::ObjectRef panel;          // the "press a key" window, shown while waiting
  fo::Ref<fo::Text> message;    // what it waits for
  fo::Ref<fo::Text> status;     // the settings screen's line: what the last rebinding did

  static void describe(fo::TypeBuilder<RebindPrompt>& t);
  void onEnable() override;
  void onDisable() override;
  void onTick() override;

  void ask(KeyBindingRow& row);
  bool waiting() const { return static_cast<bool>(row_); }
  void Cancel();

 private:
  void bind(const fo::input::Control& control);
  fo::Ref<KeyBindingRow> row_;
  uint64_t askedIn_ = 0;  // the frame whose press opened the prompt: not a new binding
};

}  // namespace game
