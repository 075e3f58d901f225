#pragma once
// A tap or hold button. Press calls onDown (with true unless the data gives
// an argument), release calls onUp (with false unless given) and, when the
// pointer comes up over the button, onClick. Several fingers on one button
// count as one hold. A button that is disabled, deactivated or destroyed
// while held sends its release, so a hold never sticks.
#include <vector>

#include "platform/ui/pointer_target.h"
#include "platform/ui/stamped.h"
#include "platform/ui/ui_event.h"

namespace fo {

class Button final : public ui::PointerTarget, public ui::Stamped {
 public:
  // False: presses are swallowed, nothing is called.
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { set(*this, interactable_, on); }
  // Without a pointer: the panel's first focus (Enter / the pad's A presses
  // the focused button), and the button Escape / the pad's B presses.
  bool defaultFocus = false;
  bool cancel = false;
  std::vector<UiEvent> onClick;
  std::vector<UiEvent> onDown;
  std::vector<UiEvent> onUp;
  // Multiplied into the colour of an Image on the button's object (read
  // when the button is pressed, let go or made (non-)interactable).
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  bool pressed() const { return holders_ > 0; }
  Color tint() const;

  bool pointerDown(const ui::Pointer& p) override;
  void pointerUp(const ui::Pointer& p, bool inside) override;
  // Released with onUp (no click) when it stops being interactable.
  bool keepsPointer() const override { return interactable_; }
  void onEnable() override;
  void onDisable() override;
  ~Button() override;

  static void describe(TypeBuilder<Button>& t);
  // The live buttons (enabled, on active objects) of every engine: the
  // focus looks here for a screen that takes keys before it lays anything out.
  static const std::vector<Button*>& live() { return live_; }

 private:
  void release();
  void setHolders(int n);  // stamped when the button goes down or up
  static std::vector<Button*> live_;
  bool interactable_ = true;
  int holders_ = 0;  // pointers holding the button down
};

}  // namespace fo
