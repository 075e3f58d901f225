#pragma once
// The on-screen run: a toggle that pushes the player forward at 5 m/s while
// the stamina gauge (the fill of `pressedButton`) drains over 10 s, and
// refills it over 6 s when not running. On the player object.
#include "platform/engine/type_info.h"

namespace fo {
class AudioSource;
class Image;
}  // namespace fo

namespace game {

class RunningMovementFPS : public fo::Component {
 public:
  static bool isRunning;  // lasts for the process, like the layout choice

  fo::Ref<fo::Image> pressedButton;   // the gauge; its fill is the stamina
  fo::Ref<fo::Image> pressedButton1;  // the other layout's gauge, mirrored
  fo::Ref<fo::AudioSource> source;    // running sound

  static void describe(fo::TypeBuilder<RunningMovementFPS>& t);
  void onStart() override;
  void onTick() override;
  void IsRuning();  // the run button: toggles the run

 private:
  void setGaugesActive(bool on);
  void addFill(float amount);
  void stopSound();
};

}  // namespace game
