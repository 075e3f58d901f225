#include "game/props/share_buttons.h"

#include "game/props/share_service.h"

namespace game {

void ShareApp::describe(fo::TypeBuilder<ShareApp>& t) {
  t.name("ShareApp")
      .field("subject", &ShareApp::subject)
      .field("body", &ShareApp::body)
      .op("shareText", &ShareApp::shareText);
}

// The store page is a setting, so it is read once the scene's values are in.
void ShareApp::onCreate() {
  if (body.empty()) body = share::storePageUrl();
}

void ShareApp::shareText() { share::shareText({subject, body}); }

void ShareNetwork::describe(fo::TypeBuilder<ShareNetwork>& t) {
  t.name("ShareNetwork")
      .field("link", &ShareNetwork::link)
      .field("subject", &ShareNetwork::subject)
      .op("shareText", &ShareNetwork::shareText);
}

void ShareNetwork::shareText() { share::shareText({"", link}); }

}  // namespace game
