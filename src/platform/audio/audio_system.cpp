/*
 * Plays sources on a fixed pool of voices, where an index into the pool is also the backend's slot
 * number. A play call fetches the clip, finds a slot and starts it there; update() then runs once
 * a frame to free finished slots and send fresh gain, pitch and direction for the others. Two
 * separate pause states, pause-all and each source's own flag, are combined whenever a voice
 * starts or a pause changes. Sources must release their voices before they die, because the pool
 * holds plain pointers to them.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/backend.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/spatial.h"

namespace fo {
namespace {
AudioSystem* g_system = nullptr;

// One slot of the pool. A free slot has no owner.
struct Voice {
  AudioSource* owner = nullptr;
  bool oneShot = false;
  float volumeScale = 1;
  float loudness = 0;   // gain at the last update: the quietest one-shot is stolen first
  uint64_t serial = 0;  // start order: among equals the oldest is stolen
  // The last placement and what it was worked out from: a still source
  // heard by still ears sits where it sat.
  bool placed = false;
  audio::Emitter placedFrom;
  audio::Ears heardBy;
  audio::Placement placement;
};

// Never returns null: a device or loopback that does not open is replaced by the null backend, so
// the rest of the system needs no check.
std::unique_ptr<audio::Backend> openBackend(const AudioOptions& o, int voices) {
  std::unique_ptr<audio::Backend> b;
  switch (o.backend) {
    case AudioBackendKind::Device:
      b = audio::makeDeviceBackend(voices, o.waveFile);  // logs why when it fails
      break;
    case AudioBackendKind::Loopback:
      b = audio::makeLoopbackBackend(voices, std::clamp(o.sampleRate, 8000, 192000));
      if (!b) log::warn("audio: the loopback device is not available; running silent");
      break;
    case AudioBackendKind::Null:
      log::info("audio: no output asked for; sounds are timed but silent");
      break;
  }
  return b ? std::move(b) : audio::makeNullBackend(voices);
}

audio::Ears currentEars() {
  const AudioListener* l = AudioListener::active();
  if (!l) return {};
  return {l->transform().position(), l->transform().rotation()};
}

// Needs an owned voice. The listener volume is left out because the backend applies it as master
// gain. Volume 0.5, scale 1, mix 0.8 and placement gain 0.5 give 0.2. The scale has a floor but no
// ceiling, so the gain can pass 1. A one-shot ignores the source's loop flag; looping, it would
// hold its slot until stopped.
audio::VoiceParams paramsFor(Voice& v, const audio::Ears& ears) {
  const AudioSource& s = *v.owner;
  const audio::Emitter from{s.transform().position(), s.spatialBlend, s.panStereo, s.minDistance, s.maxDistance};
  // Only position and hearing are compared here. Volume, mute, mix and pitch are read afresh
  // below, so changing them needs no new placement.
  if (!v.placed || !(from == v.placedFrom) || !(ears == v.heardBy)) {
    v.placement = audio::place(from, ears);
    v.placedFrom = from, v.heardBy = ears, v.placed = true;
  }
  const audio::Placement& at = v.placement;
  const float mix = s.music ? audio::musicVolume() : audio::soundVolume();
  const float volume = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * std::max(v.volumeScale, 0.0f) * mix;
  return {volume * at.gain, std::clamp(s.pitch, 0.0f, 8.0f), !v.oneShot && s.loop, at.direction};
}
}  // namespace

struct AudioSystem::Impl {
  std::unique_ptr<audio::Backend> backend;
  std::vector<Voice> voices;
  uint64_t serial = 0;
  bool pausedAll = false;
  std::map<std::string, int, std::less<>> starts;  // by sound name
  std::map<std::pair<const AudioSource*, std::string>, int> startsFrom;

  // Keeping the two causes apart means that ending pause-all leaves a source paused by pause()
  // still held. Reads the owner, so the slot must not be free.
  bool held(const Voice& v) const { return pausedAll || v.owner->paused_; }

  void release(size_t i) {
    backend->stop(static_cast<int>(i));
    voices[i] = {};
  }

  // A free slot, else the quietest (then oldest) one-shot. Main clips are
  // never cut for another sound; -1 when every voice holds one.
  int allocate() {
    int best = -1;
    for (size_t i = 0; i < voices.size(); ++i) {
      const Voice& v = voices[i];
      // Returns even if a one-shot was already marked for stealing, so nothing is cut while a slot
      // is free.
      if (!v.owner) return static_cast<int>(i);
      if (!v.oneShot) continue;
      const Voice* b = best < 0 ? nullptr : &voices[static_cast<size_t>(best)];
      // With loudness 0.2 for both, serial 4 is stolen before serial 7. Loudness dates from the
      // voice's start or the last update().
      if (!b || v.loudness < b->loudness || (v.loudness == b->loudness && v.serial < b->serial))
        best = static_cast<int>(i);
    }
    if (best >= 0) release(static_cast<size_t>(best));
    return best;
  }

  // The slot comes from allocate() or is the source's own main voice, which the backend replaces
  // in place.
  void start(int slot, AudioSource& s, bool oneShot, float volumeScale, std::shared_ptr<const Clip> clip) {
    Voice& v = voices[static_cast<size_t>(slot)];
    // Must come before paramsFor(), which reads the owner. It also resets `placed`, so nothing of
    // the slot's former sound is reused.
    v = {&s, oneShot, volumeScale, 0, ++serial};
    const audio::VoiceParams p = paramsFor(v, currentEars());
    v.loudness = p.gain;
    // The counts read the clip's name, so they come before the pointer is moved into the backend.
    ++starts[clip->name];
    ++startsFrom[{&s, clip->name}];
    backend->start(slot, std::move(clip), p, held(v));
  }

  // A source has at most one main voice, since play() reuses the slot found here; the first match
  // is the only one.
  int mainVoice(const AudioSource& s) const {
    for (size_t i = 0; i < voices.size(); ++i)
      if (voices[i].owner == &s && !voices[i].oneShot) return static_cast<int>(i);
    return -1;
  }
};

AudioSystem::AudioSystem(AudioOptions options) : impl_(std::make_unique<Impl>()) {
  const int voices = std::clamp(options.maxVoices, 1, 256);
  impl_->backend = openBackend(options, voices);
  // Sized by what the backend offers, which need not be the number asked for, so each index is
  // valid on both sides.
  impl_->voices.resize(static_cast<size_t>(impl_->backend->voiceLimit()));
  impl_->backend->setMasterGain(audio::listenerVolume());
  impl_->pausedAll = audio::paused();
  g_system = this;
}

// A newer system may have taken over as current; it must stay in place when an older one goes.
AudioSystem::~AudioSystem() {
  if (g_system == this) g_system = nullptr;
}

AudioSystem* AudioSystem::current() { return g_system; }

const char* AudioSystem::backendName() const { return impl_->backend->name(); }
int AudioSystem::voiceLimit() const { return static_cast<int>(impl_->voices.size()); }

int AudioSystem::voicesInUse() const {
  return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                        [](const Voice& v) { return v.owner != nullptr; }));
}

int AudioSystem::starts(std::string_view name, const AudioSource* from) const {
  if (from) {
    auto it = impl_->startsFrom.find({from, std::string(name)});
    return it == impl_->startsFrom.end() ? 0 : it->second;
  }
  auto it = impl_->starts.find(name);
  return it == impl_->starts.end() ? 0 : it->second;
}

void AudioSystem::update(float realDelta) {
  Impl& m = *impl_;
  // The clock moves first, so that a voice ending within this frame is seen as finished and freed
  // below.
  m.backend->advance(realDelta);
  const audio::Ears ears = currentEars();
  for (size_t i = 0; i < m.voices.size(); ++i) {
    Voice& v = m.voices[i];
    if (!v.owner) continue;
    if (m.backend->finished(static_cast<int>(i))) {
      m.release(i);
      continue;
    }
    const audio::VoiceParams p = paramsFor(v, ears);
    v.loudness = p.gain;
    m.backend->update(static_cast<int>(i), p);
  }
}

void AudioSystem::onRender() {
  const Engine* e = Engine::current();
  // Without an engine the null backend's clock stands still, but parameters are still sent.
  update(e ? e->time().realDelta : 0.0f);
}

size_t AudioSystem::render(float* out, size_t frames) { return impl_->backend->render(out, frames); }

void AudioSystem::play(AudioSource& s) {
  // Cleared before the start, because held() reads it and would otherwise begin the clip paused.
  s.paused_ = false;
  setSourcePaused(s, false);  // one-shots held by pause() go on with it
  auto clip = clipLibrary().get(s.clip.name);
  int slot = impl_->mainVoice(s);
  // A silent clip still replaces the old one: the main voice is stopped, no slot is taken and no
  // start is counted.
  if (clip->samples.empty()) {
    if (slot >= 0) impl_->release(static_cast<size_t>(slot));
    return;
  }
  if (slot < 0) slot = impl_->allocate();
  if (slot < 0) {
    log::writeOnce("audio.pool.full", log::Level::Warning,
                   "audio: every voice holds a main clip; " + s.object().path() + " stays silent");
    return;
  }
  impl_->start(slot, s, false, 1, std::move(clip));
}

// Unlike play(), this leaves paused_ alone, so a one-shot on a paused source starts held.
void AudioSystem::playOneShot(AudioSource& s, const SoundRef& sound, float volumeScale) {
  auto clip = clipLibrary().get(sound.name);
  if (clip->samples.empty()) return;
  const int slot = impl_->allocate();
  if (slot < 0) return;  // every voice holds a main clip: a one-shot gives way
  impl_->start(slot, s, true, volumeScale, std::move(clip));
}

void AudioSystem::setSourcePaused(AudioSource& s, bool paused) {
  // unPause() during pause-all passes false, yet the voice stays held because pausedAll is true;
  // applyPauseAll(false) lets it go later.
  for (size_t i = 0; i < impl_->voices.size(); ++i)
    if (impl_->voices[i].owner == &s) impl_->backend->setPaused(static_cast<int>(i), paused || impl_->pausedAll);
}

void AudioSystem::stop(AudioSource& s) {
  for (size_t i = 0; i < impl_->voices.size(); ++i)
    if (impl_->voices[i].owner == &s) impl_->release(i);
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
  if (s.paused_) return false;
  // An ended voice keeps its owner until update() frees the slot, so ownership alone does not mean
  // it is sounding.
  for (size_t i = 0; i < impl_->voices.size(); ++i)
    if (impl_->voices[i].owner == &s && !impl_->backend->finished(static_cast<int>(i))) return true;
  return false;
}

float AudioSystem::time(const AudioSource& s) const {
  const int slot = impl_->mainVoice(s);
  return slot < 0 ? 0.0f : impl_->backend->offset(slot);
}

void AudioSystem::applyListenerVolume(float volume) { impl_->backend->setMasterGain(volume); }

void AudioSystem::applyPauseAll(bool paused) {
  // Set before the loop, since held() reads it for each voice.
  impl_->pausedAll = paused;
  for (size_t i = 0; i < impl_->voices.size(); ++i)
    if (const Voice& v = impl_->voices[i]; v.owner)
      impl_->backend->setPaused(static_cast<int>(i), impl_->held(v));
}

}  // namespace fo
