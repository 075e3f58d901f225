/*
 * Hands each message to the installed sink or, without one, to stderr after the quiet and debug
 * filters.
 */
#include "platform/engine/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace fo::log {
namespace {
Sink g_sink;
bool g_quiet = false;
std::unordered_set<std::string> g_onceKeys;

const char* prefix(Level level) {
  switch (level) {
    case Level::Debug: return "debug: ";
    case Level::Info: return "";
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
  }
  return "";
}
}  // namespace

Sink setSink(Sink sink) {
  Sink old = std::move(g_sink);
  g_sink = std::move(sink);
  return old;
}

void setQuiet(bool quiet) { g_quiet = quiet; }

void write(Level level, std::string_view message) {
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  if (g_quiet && level == Level::Info) return;
  // Read once, at the first write to get this far; a later change of the variable has no effect.
  static const bool debugOn = std::getenv("FIELDOPS_DEBUG") != nullptr;
  if (level == Level::Debug && !debugOn) return;
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
}

bool writeOnce(std::string_view key, Level level, std::string_view message) {
  // The key is stored before the write, so it counts as used even if a filter then drops the
  // message.
  if (!g_onceKeys.emplace(key).second) return false;
  write(level, message);
  return true;
}

void forgetOnceKeys() { g_onceKeys.clear(); }

}  // namespace fo::log
