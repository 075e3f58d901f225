#pragma once
// Small steps the flow components take on scene objects. Each one skips a
// reference that is empty or whose target is gone, so one missing piece of
// a panel never stops the steps after it.
#include "platform/audio/audio_source.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace game {

void setShown(const fo::ObjectRef& o, bool on);
void playSound(const fo::Ref<fo::AudioSource>& source);
void setVolume(const fo::Ref<fo::AudioSource>& source, float volume);
// Writes `value` in decimal into `text`.
void showNumber(const fo::Ref<fo::Text>& text, long long value);

}  // namespace game
