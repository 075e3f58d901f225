#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace fo {
namespace {
// Enabled listeners, oldest first: the newest one hears, and disabling it
// hands the ears back to the one before.
std::vector<AudioListener*>& enabledListeners() {
  static std::vector<AudioListener*> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::active() {
  auto& list = enabledListeners();
  return list.empty() ? nullptr : list.back();
}

void AudioListener::onEnable() {
  auto& list = enabledListeners();
  std::erase(list, this);
  list.push_back(this);
}

void AudioListener::onDisable() { std::erase(enabledListeners(), this); }

AudioListener::~AudioListener() { std::erase(enabledListeners(), this); }

}  // namespace fo
