#pragma once
// Debug log. Messages go to stderr with a level prefix and to an optional
// sink (tests capture it). `once` variants print a given key only the first
// time, so a fault repeating every frame fills no screens. Debug messages are
// a developer's trace: a sink hears them, stderr only when the environment
// sets FIELDOPS_DEBUG.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace fo::log {

enum class Level { Debug, Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink writes to stderr.
Sink setSink(Sink sink);
// Quiet mode drops Info messages (headless runs, tests).
void setQuiet(bool quiet);

void write(Level level, std::string_view message);
// Writes only if `key` has not been written before in this process.
bool writeOnce(std::string_view key, Level level, std::string_view message);
void forgetOnceKeys();  // for tests

template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <class... Parts> void debug(const Parts&... p) { write(Level::Debug, concat(p...)); }
template <class... Parts> void info(const Parts&... p) { write(Level::Info, concat(p...)); }
template <class... Parts> void warn(const Parts&... p) { write(Level::Warning, concat(p...)); }
template <class... Parts> void error(const Parts&... p) { write(Level::Error, concat(p...)); }

}  // namespace fo::log
