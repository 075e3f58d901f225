#pragma once
// Props that end themselves a while after they start: removed, hidden, or
// removed after waking the cash pile's animation.
#include "platform/engine/type_info.h"

namespace game {

class destroyMe : public fo::Component {
 public:
  float deathtimer = 0;  // game seconds from start to removal, >= 0

  static void describe(fo::TypeBuilder<destroyMe>& t);
  void onStart() override;
  void checkOff();
};

class hideAfterSomeTime : public fo::Component {
 public:
  float hideTimer = 0;  // game seconds from start to deactivation, >= 0

  static void describe(fo::TypeBuilder<hideAfterSomeTime>& t);
  void onStart() override;
  void Hide();
};

class DestroyAfterSomeTime : public fo::Component {
 public:
  float Time = 0;  // game seconds from start, >= 0

  static void describe(fo::TypeBuilder<DestroyAfterSomeTime>& t);
  void onStart() override;
  // Starts the "play" animation of the object tagged "cash", then removes
  // this object; a scene without the cash object still loses this one.
  void DestroyFun();
};

}  // namespace game
