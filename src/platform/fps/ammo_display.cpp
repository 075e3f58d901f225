/*
 * Shows what the gun last wrote: onCreate takes the rect's resting position and the starting
 * offsets, then onLateTick copies counts, texts and offsets to whichever widgets are set.
 */
#include "platform/fps/ammo_display.h"

#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace fo {

void AmmoDisplay::describe(TypeBuilder<AmmoDisplay>& t) {
  t.name("AmmoDisplay")
      .field("horizontalOffset", &AmmoDisplay::horizontalOffset)
      .field("verticalOffset", &AmmoDisplay::verticalOffset)
      .field("counterText", &AmmoDisplay::counterText)
      .field("reserveText", &AmmoDisplay::reserveText)
      .field("fireModeText", &AmmoDisplay::fireModeText);
}

void AmmoDisplay::onCreate() {
  // On creation, not on the first frame: the gun may write its offsets in between.
  rect_ = object().getComponent<UiRect>();
  // The late tick adds the offset to this fixed base, not to the current position, so it cannot
  // build up: home 100 with offset 5 stays at 105.
  if (rect_) home_ = rect_->anchoredPosition();
  horizontalOffsetAmt = horizontalOffset;
  verticalOffsetAmt = verticalOffset;
}

void AmmoDisplay::onLateTick() {
  if (Text* t = counterText.get()) t->setText(clipCounter.empty() ? std::to_string(ammoGui) : clipCounter);
  if (Text* t = reserveText.get()) t->setText(std::to_string(ammoGui2));
  if (Text* t = fireModeText.get()) t->setText(fireMode);
  if (UiRect* r = rect_.get()) r->setAnchoredPosition(home_ + Vec2{horizontalOffsetAmt, verticalOffsetAmt});
}

}  // namespace fo
