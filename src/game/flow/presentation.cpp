/*
 * Resolves each reference once and acts through that pointer if it is not null.
 */
#include "game/flow/presentation.h"

#include <string>

#include "platform/engine/object.h"

namespace game {

void setShown(const fo::ObjectRef& o, bool on) {
  if (fo::Object* obj = o.get()) obj->setActive(on);
}

void playSound(const fo::Ref<fo::AudioSource>& source) {
  if (fo::AudioSource* s = source.get()) s->play();
}

void setVolume(const fo::Ref<fo::AudioSource>& source, float volume) {
  if (fo::AudioSource* s = source.get()) s->volume = volume;
}

// The number gets no digit grouping: 12500 is shown as "12500", and a negative value keeps its
// minus sign.
void showNumber(const fo::Ref<fo::Text>& text, long long value) {
  if (fo::Text* t = text.get()) t->setText(std::to_string(value));
}

}  // namespace game
