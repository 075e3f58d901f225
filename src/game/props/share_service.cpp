/*
 * Sends shares through one replaceable function kept for the whole process, with the log as
 * fallback while it is empty.
 */
#include "game/props/share_service.h"

#include "platform/app/settings.h"
#include "platform/engine/log.h"

namespace game::share {
namespace {

constexpr const char* kDefaultStorePage = "https://play.google.com/store/apps/details?id=com.fieldops.game";

Sharer& sharer() {
  static Sharer s;
  return s;
}

bool logShare(const Request& r) {
  fo::log::info("Shared: ", r.subject.empty() ? "" : r.subject + " ", r.text);
  return true;
}

}  // namespace

bool shareText(const Request& r) { return sharer() ? sharer()(r) : logShare(r); }

Sharer setSharer(Sharer s) {
  // The old sharer is moved out before the assignment overwrites it, so a caller can pass it back
  // later to restore it.
  Sharer previous = std::move(sharer());
  sharer() = std::move(s);
  return previous;
}

std::string storePageUrl() { return fo::services::settings().text("storePageUrl", kDefaultStorePage); }

}  // namespace game::share
