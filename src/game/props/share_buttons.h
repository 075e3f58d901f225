#pragma once
// The share buttons of the menus: one shares the game's store page with a
// subject line, the other a bare link. Each may show a short confirmation
// once the system has taken the text.
#include <string>

#include "platform/engine/type_info.h"

namespace game {

// What both buttons share: the optional confirmation and its timer.
class ShareButton : public fo::Component {
 public:
  static constexpr float kConfirmSeconds = 2;  // game seconds the confirmation shows

  fo::ObjectRef confirmation;  // optional: shown after a share the system took

  void HideConfirmation();

 protected:
  template <class T>
  static void describeButton(fo::TypeBuilder<T>& t, const char* name);
  void send(const std::string& subject, const std::string& text);
};

class ShareApp : public ShareButton {
 public:
  std::string subject = "Let's play this amazing thrilling game!!";
  std::string body;  // the store page when the scene leaves it empty

  static void describe(fo::TypeBuilder<ShareApp>& t);
  void onCreate() override;
  void shareText();
};

class ShareNetwork : public ShareButton {
 public:
  std::string link;
  std::string subject;  // kept for the scenes; the share carries only the link

  static void describe(fo::TypeBuilder<ShareNetwork>& t);
  void shareText();
};

}  // namespace game
