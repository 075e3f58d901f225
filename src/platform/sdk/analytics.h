#pragma once
// The analytics SDK: after initialisation every event is appended as one
// line ("<unix seconds> <name>") to a file in the save folder. Writing is
// best effort: a file that cannot be opened is reported once and events are
// dropped; the game never waits on it or fails because of it.
#include <string>
#include <string_view>

namespace fo::sdk {

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.log";

  // Where events go; "" (no save folder) keeps nothing.
  void setFile(std::string path) { file_ = std::move(path); }
  // Starts a session: writes "session_start". Later calls do nothing.
  void initialize();
  bool initialized() const { return initialized_; }
  // Appends `name` when initialised; ignored before.
  void event(std::string_view name);

 private:
  std::string file_;
  bool initialized_ = false;
};

Analytics& analytics();

}  // namespace fo::sdk
