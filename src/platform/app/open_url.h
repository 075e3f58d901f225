#pragma once
// Opening a web or store address with the system's URL handler.
#include <functional>
#include <string>

namespace fo::services {

// Hands `url` to the desktop's handler (xdg-open) as one argument of a new
// process, never through a shell. Only http: and https: addresses are
// passed on. Returns false, without starting anything, for any other
// address or when no process can be made; it does not wait for the handler,
// so a handler that is not installed shows up only in the system's log.
bool openUrl(const std::string& url);

// Replaces what openUrl does after its address check (tests, headless runs);
// an empty function restores the system handler. Returns the previous one.
using UrlOpener = std::function<bool(const std::string&)>;
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace fo::services
