/*
 * A static flag, toggled by the run button, drives a stamina gauge kept in the fill of two images.
 * While it is set, each tick moves the object, drains the gauge and keeps the sound playing. An
 * empty gauge clears the flag, and refilling starts within the same tick; a full one is hidden
 * until the next run.
 */
#include "game/controls/running_movement_fps.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace game {

bool RunningMovementFPS::isRunning = false;

void RunningMovementFPS::describe(fo::TypeBuilder<RunningMovementFPS>& t) {
  t.name("RunningMovementFPS")
      .field("pressedButton", &RunningMovementFPS::pressedButton, fo::Required)
      .field("pressedButton1", &RunningMovementFPS::pressedButton1, fo::Required)
      .field("source", &RunningMovementFPS::source, fo::Required)
      .op("IsRuning", &RunningMovementFPS::IsRuning);
}

void RunningMovementFPS::IsRuning() { isRunning = !isRunning; }

void RunningMovementFPS::setGaugesActive(bool on) {
  pressedButton->object().setActive(on);
  pressedButton1->object().setActive(on);
}

void RunningMovementFPS::addFill(float amount) {
  // The fill is a 0..1 fraction; steps past either end stop at it.
  pressedButton->setFillAmount(std::clamp(pressedButton->fillAmount() + amount, 0.0f, 1.0f));
  // Changed by the same step to stay in line; the decisions in onTick() read only pressedButton.
  pressedButton1->setFillAmount(std::clamp(pressedButton1->fillAmount() + amount, 0.0f, 1.0f));
}

void RunningMovementFPS::stopSound() {
  if (source->isPlaying()) source->stop();
}

void RunningMovementFPS::onStart() {
  setGaugesActive(false);
  stopSound();
}

void RunningMovementFPS::onTick() {
  const float dt = engine().delta();
  if (isRunning) {
    if (pressedButton->fillAmount() > 0) {
      transform().translate(fo::math::kForward * (5 * dt));
      setGaugesActive(true);
      // With dt 0.02 a tick takes off 0.002, so a full gauge lasts 500 ticks.
      addFill(-dt / 10);
      if (!source->isPlaying()) source->play();
    }
    // Tested after the drain, so the tick that empties the gauge also ends the run.
    if (pressedButton->fillAmount() <= 0) isRunning = false;
  }
  if (pressedButton->fillAmount() < 1 && !isRunning) {
    addFill(dt / 6);
    stopSound();
  } else if (pressedButton->fillAmount() >= 1 && !isRunning) {
    setGaugesActive(false);
    stopSound();
  }
}

}  // namespace game
