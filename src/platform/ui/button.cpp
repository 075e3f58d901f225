/*
 * Counts the pointers holding a button and turns the count into events: the first press fires
 * onDown, the last lift fires onUp and perhaps onClick. Disabling drops the whole count at once,
 * so lifts that arrive later find zero and do nothing.
 */
#include "platform/ui/button.h"

#include <algorithm>

namespace fo {

Color Button::tint() const {
  if (!interactable_) return disabledTint;
  return pressed() ? pressedTint : Color{};
}

bool Button::pointerDown(const ui::Pointer&) {
  if (!interactable_) return false;
  setHolders(holders_ + 1);
  if (holders_ == 1) fire(onDown, true);
  return true;
}

void Button::pointerUp(const ui::Pointer&, bool inside) {
  if (holders_ == 0) return;
  setHolders(holders_ - 1);
  // With two fingers down, the first lift leaves holders_ at 1 and fires nothing.
  if (holders_ > 0) return;
  fire(onUp, false);
  if (inside && interactable_) fire(onClick, {});
}

void Button::setHolders(int n) {
  if ((n > 0) != (holders_ > 0)) stamp(*this);  // the tint changes going down or up
  holders_ = n;
}

std::vector<Button*> Button::live_;

Button::~Button() { std::erase(live_, this); }

void Button::onEnable() {
  if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void Button::onDisable() {
  std::erase(live_, this);
  release();
}

void Button::release() {
  if (holders_ == 0) return;
  setHolders(0);
  fire(onUp, false);
}

}  // namespace fo
