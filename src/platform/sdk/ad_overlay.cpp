/*
 * Builds and updates the UI objects that show the local ad SDK's state. create() makes the root
 * and its fixed children once, hidden; refresh() then reads the SDK and switches, fills and
 * positions them, making banner and rectangle views when first shown. Presses travel the other
 * way: a button names an operation on the root, which calls the SDK, and the objects change at the
 * next refresh. The SDK must call release() before it goes, as the overlay holds a plain pointer
 * to it.
 */
#include "platform/sdk/ad_overlay.h"

#include <cmath>

#include "platform/sdk/local_ad_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace fo::sdk {
namespace {

constexpr Color kPanel{0.04f, 0.05f, 0.07f, 1};
constexpr Color kDialog{0.13f, 0.14f, 0.17f, 1};
constexpr Color kButton{0.86f, 0.86f, 0.84f, 1};
constexpr Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Color kPaper{0.94f, 0.94f, 0.9f, 1};  // a view whose background the game left unset
constexpr Color kDim{0.7f, 0.72f, 0.76f, 1};

// A rectangle whose pivot is its anchor, so it sits inside the parent's side
// or corner that the anchor names (fractions of the parent, y up).
struct Place {
  Vec2 anchor;
  Vec2 size;          // reference pixels
  Vec2 offset{0, 0};  // reference pixels from the anchor
};

// With the pivot on the anchor, offsets point inwards from a corner. The close button has anchor
// {1, 1} and offset {-24, -24}, so its top right corner lies 24 left of and 24 below the parent's.
void place(UiRect& r, const Place& p) {
  r.setAnchors(p.anchor, p.anchor);
  r.setPivot(p.anchor);
  r.setSize(p.size);
  r.setAnchoredPosition(p.offset);
}

Object& placed(Object& parent, const char* name, const Place& p) {
  Object& o = parent.engine().createObject(name, &parent);
  place(o.addComponent<UiRect>(), p);
  return o;
}

Object& stretched(Object& parent, const char* name) {
  Object& o = parent.engine().createObject(name, &parent);
  UiRect& r = o.addComponent<UiRect>();
  // Anchors on opposite corners with no extra size make the child follow its parent's rectangle.
  r.setAnchors({0, 0}, {1, 1});
  r.setSize({0, 0});
  return o;
}

Image& paint(Object& o, Color c, ui::Shape shape = ui::Shape::Rect) {
  Image& img = o.addComponent<Image>();
  img.setColor(c);
  img.setShape(shape);
  return img;
}

Text& write(Object& o, std::string text, float size, Color c, bool bold = false) {
  Text& t = o.addComponent<Text>();
  t.setText(std::move(text));
  t.setFontSize(size);
  t.setColor(c);
  t.setBold(bold);
  return t;
}

Object& button(Object& parent, const char* name, const Place& p, const char* label, ObjectRef target,
               const char* op) {
  Object& o = placed(parent, name, p);
  paint(o, kButton, ui::Shape::RoundedRect);
  // `op` is looked up by name, so it must match one registered in describe(), and `target` must be
  // the object carrying that component.
  o.addComponent<Button>().onClick = {{target, op, {}}};
  write(stretched(o, "Label"), label, 28, kInk, true);
  return o;
}

// The anchor comes from the position and the size from the kind: a banner at BottomCenter gives
// {{0.5, 0}, {320, 50}}.
Place viewPlace(const LocalAdSdk::View& v) {
  // Sizes in points of the usual ad formats.
  const Vec2 size = v.isBanner ? Vec2{320, 50} : Vec2{300, 250};
  switch (v.at) {
    case ViewPosition::TopLeft: return {{0, 1}, size};
    case ViewPosition::TopCenter: return {{0.5f, 1}, size};
    case ViewPosition::TopRight: return {{1, 1}, size};
    case ViewPosition::Centered: return {{0.5f, 0.5f}, size};
    case ViewPosition::BottomLeft: return {{0, 0}, size};
    case ViewPosition::BottomCenter: return {{0.5f, 0}, size};
    case ViewPosition::BottomRight: return {{1, 0}, size};
  }
  // Reached only by a value outside the enumeration, which is treated as top left.
  return {{0, 1}, size};
}

// A reference that no longer resolves is passed over.
void setShown(const ObjectRef& r, bool on) {
  if (Object* o = r.get()) o->setActive(on);
}

}  // namespace

void AdOverlay::describe(TypeBuilder<AdOverlay>& t) {
  // These names are the strings build() gives its buttons; rename both sides together.
  t.name("AdOverlay").op("Close", &AdOverlay::Close).op("AcceptConsent", &AdOverlay::AcceptConsent);
}

AdOverlay& AdOverlay::create(Engine& engine, LocalAdSdk& sdk) {
  Object& root = engine.createObject("AdOverlay");
  // Scene loads would otherwise take the overlay away while the SDK still refreshes it.
  engine.keepOnLoad(&root);
  root.addComponent<Canvas>().sortOrder = kSortOrder;
  AdOverlay& self = root.addComponent<AdOverlay>();
  self.sdk_ = &sdk;
  self.build();
  return self;
}

void AdOverlay::build() {
  Object& root = object();
  // Children draw in order: the views lie under a full-screen advert, and
  // the consent dialog over everything.
  Object& views = engine().createObject("Views", &root);
  // References rather than pointers are kept, and each use checks that the object is still there.
  viewsRoot_ = views.ref();

  Object& full = stretched(root, "FullScreen");
  paint(full, kPanel);  // catches every press, so nothing of the game beneath takes one
  fullScreen_ = full.ref();
  title_ = &write(placed(full, "Title", {{0.5f, 0.5f}, {900, 70}, {0, 60}}), "", 48, kPaper, true);
  countdown_ = &write(placed(full, "Countdown", {{0.5f, 0.5f}, {900, 40}, {0, -20}}), "", 28, kDim);
  // The operation is sent to the root because the AdOverlay component sits there, not on the
  // panel.
  Object& close = button(full, "Close", {{1, 1}, {140, 60}, {-24, -24}}, "Close", root.ref(), "Close");
  close_ = close.ref();
  // A pad or keyboard player closes the advert with A, Enter, B or Escape.
  Button& closeButton = *close.getComponent<Button>();
  closeButton.defaultFocus = closeButton.cancel = true;

  Object& consent = placed(root, "Consent", {{0.5f, 0.5f}, {620, 260}});
  paint(consent, kDialog, ui::Shape::RoundedRect);
  write(placed(consent, "Message", {{0.5f, 1}, {560, 120}, {0, -30}}),
        "This game shows adverts. They keep it free to play.", 26, kPaper);
  button(consent, "Accept", {{0.5f, 0}, {200, 64}, {0, 30}}, "Accept", root.ref(), "AcceptConsent")
      .getComponent<Button>()->defaultFocus = true;
  consent_ = consent.ref();

  // Hidden only once their children are in place; refresh() shows them when the SDK asks.
  full.setActive(false);
  consent.setActive(false);
}

void AdOverlay::release() {
  // Cleared first, so a press or refresh that still arrives before the object is gone does
  // nothing.
  sdk_ = nullptr;
  engine().destroy(&object());
}

void AdOverlay::refresh() {
  if (!sdk_) return;
  refreshFullScreen();
  refreshViews();
  // The dialog is handled apart from the advert, so both can be visible at once.
  setShown(consent_, sdk_->consentDialogVisible());
}

void AdOverlay::refreshFullScreen() {
  using Kind = LocalAdSdk::FullScreenKind;
  const Kind kind = sdk_->fullScreen().kind;
  setShown(fullScreen_, kind != Kind::None);
  // The title, countdown and close button are children of the hidden panel and can keep their old
  // state.
  if (kind == Kind::None) return;
  const float wait = sdk_->closeIn();
  // Only the kind is named: the ad-unit identifier must never show.
  if (Text* t = title_.get()) t->setText(kind == Kind::Rewarded ? "Rewarded video" : "Advertisement");
  if (Text* t = countdown_.get()) {
    // Switched on every refresh, because the same text object serves both kinds and an
    // interstitial shows no countdown.
    t->object().setActive(kind == Kind::Rewarded);
    // Rounding up keeps the text from reading 0 while time remains: 4.2 shows 5 s and 0.1 shows 1
    // s.
    if (kind == Kind::Rewarded)
      t->setText(wait > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(wait))) + " s" : "Reward earned");
  }
  // Applies to both kinds: the button, and with it the pad and keyboard shortcut, appears once the
  // wait has run out.
  setShown(close_, wait <= 0);
}

void AdOverlay::refreshViews() {
  Object* parent = viewsRoot_.get();
  if (!parent) return;
  for (const auto& [id, view] : sdk_->views()) {
    // Adds an empty slot the first time an identifier is seen, even if its view is hidden.
    ObjectRef& slot = views_[id];
    Object* o = slot.get();
    // A hidden view keeps its object for the next showing, and one not yet shown gets none.
    if (!view.shown()) {
      if (o) o->setActive(false);
      continue;
    }
    if (!o) {
      // Named by kind: object names reach log messages, the identifier must not.
      o = &placed(*parent, view.isBanner ? "Banner" : "MediumRectangle", viewPlace(view));
      paint(*o, kPaper);
      write(stretched(*o, "Label"), "Advertisement", 20, kInk);
      slot = o->ref();
    }
    o->setActive(true);
    // Placed again on each refresh, so a view whose position changed moves without being rebuilt.
    if (UiRect* r = o->getComponent<UiRect>()) place(*r, viewPlace(view));
    // An alpha of zero counts as no background chosen; the paper colour then keeps the dark label
    // readable.
    if (Image* img = o->getComponent<Image>()) img->setColor(view.background.a > 0 ? view.background : kPaper);
  }
}

void AdOverlay::Close() {
  // Only the SDK's state changes here; the panel itself is hidden by refreshFullScreen().
  if (sdk_) sdk_->closeFullScreen();
}

void AdOverlay::AcceptConsent() {
  if (sdk_) sdk_->closeConsentDialog();
}

}  // namespace fo::sdk
