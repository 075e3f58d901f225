#include "game/props/share_buttons.h"

#include "game/props/share_service.h"

namespace game {

template <class T>
void ShareButton::describeButton(fo::TypeBuilder<T>& t, const char* name) {
  t.name(name)
      .field("confirmation", &ShareButton::confirmation)
      .op("shareText", &T::shareText)
      .op("HideConfirmation", &ShareButton::HideConfirmation);
}

void ShareButton::HideConfirmation() {
  if (confirmation) confirmation->setActive(false);
}

void ShareButton::send(const std::string& subject, const std::string& text) {
  if (!share::shareText({subject, text}) || !confirmation) return;
  confirmation->setActive(true);
  cancel("HideConfirmation");  // a second share keeps it up for the full time
  schedule("HideConfirmation", kConfirmSeconds);
}

void ShareApp::describe(fo::TypeBuilder<ShareApp>& t) {
  describeButton(t, "ShareApp");
  t.field("subject", &ShareApp::subject).field("body", &ShareApp::body);
}

// The store page is a setting, so it is read once the scene's values are in.
void ShareApp::onCreate() {
  if (body.empty()) body = share::storePageUrl();
}

void ShareApp::shareText() { send(subject, body); }

void ShareNetwork::describe(fo::TypeBuilder<ShareNetwork>& t) {
  describeButton(t, "ShareNetwork");
  t.field("link", &ShareNetwork::link).field("subject", &ShareNetwork::subject);
}

void ShareNetwork::shareText() { send("", link); }

}  // namespace game
