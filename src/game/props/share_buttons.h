#pragma once
// The share buttons of the menus: one shares the game's store page with a
// subject line, the other a bare link.
#include <string>

#include "platform/engine/type_info.h"

namespace game {

class ShareApp : public fo::Component {
 public:
  std::string subject = "Let's play this amazing thrilling game!!";
  std::string body;  // the store page when the scene leaves it empty

  static void describe(fo::TypeBuilder<ShareApp>& t);
  void onCreate() override;
  void shareText();
};

class ShareNetwork : public fo::Component {
 public:
  std::string link;
  std::string subject;  // kept for the scenes; the share carries only the link

  static void describe(fo::TypeBuilder<ShareNetwork>& t);
  void shareText();
};

}  // namespace game
