#pragma once
// The system's text-share request as the game sees it. The text travels as
// data from the button to the system: it is never pasted into a command
// line, so quotes, "$(...)" or newlines in it are just characters.
#include <functional>
#include <string>

namespace game::share {

struct Request {
  std::string subject;  // may be empty
  std::string text;
};

// Hands `r` to the installed sharer; the default one (desktop, until the
// platform has a share sheet) writes the text to the log as the user's
// confirmation. Returns false when the sharer refused it.
bool shareText(const Request& r);

// Replaces the sharer (tests, the platform's share sheet); an empty function
// restores the default. Returns the previous one.
using Sharer = std::function<bool(const Request&)>;
Sharer setSharer(Sharer sharer);

// The game's page on the platform's app store: the "storePageUrl" setting,
// or the release build's page when the setting is absent.
std::string storePageUrl();

}  // namespace game::share
