#pragma once
// Collects the warnings and errors logged while it lives (information and
// debug lines are left out), with the once-only messages forgotten so each test hears
// them afresh.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace fo::test {

class LogCatcher {
 public:
  LogCatcher() {
    log::forgetOnceKeys();
    previous_ = log::setSink([this](log::Level l, std::string_view m) {
      if (l == log::Level::Warning || l == log::Level::Error) lines.emplace_back(m);
    });
  }
  ~LogCatcher() { log::setSink(previous_); }
  LogCatcher(const LogCatcher&) = delete;
  LogCatcher& operator=(const LogCatcher&) = delete;

  // Lines holding `part`.
  size_t count(std::string_view part) const {
    size_t n = 0;
    for (const std::string& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  bool contains(std::string_view part) const { return count(part) > 0; }
  // Some one line holds both `a` and `b`.
  bool mentions(std::string_view a, std::string_view b) const {
    for (const std::string& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
  std::string all() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  std::vector<std::string> lines;

 private:
  log::Sink previous_;
};

}  // namespace fo::test
