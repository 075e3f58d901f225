/*
 * Puts a ClipMixer on an object as a component. The clips listed in data become mixer states once,
 * requests by name are resolved to a state's index, and the mixer does the playing. A tick with
 * something playing advances the states, writes the pose when it is due, and then calls the events
 * passed.
 */
#include "platform/anim/clip_player.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace fo {

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
  t.name("ClipPlayer")
      .field("clips", &ClipPlayer::clips)
      .field("playAutomatically", &ClipPlayer::playAutomatically)
      .field("defaultClip", &ClipPlayer::defaultClip)
      .field("lod", &ClipPlayer::lod)
      .op("Play", &ClipPlayer::PlayOp)
      .op("Stop", &ClipPlayer::StopOp)
      .op("Rewind", &ClipPlayer::RewindOp);
}

// The check keeps its own copy of the names, as it runs after this function has returned. It reads
// the clips field and not the mixer, so it also works on a player that has not taken its clips
// yet. An empty answer means nothing is lacking; two absent clips are listed as "Walk", "Run".
Need needClips(std::vector<std::string> names, std::string what) {
  Need n = need<ClipPlayer>(std::move(what));
  n.lacking = [names](const Component& c) {
    std::string missing;
    for (const std::string& want : names) {
      bool held = false;
      for (const AnimClipRef& ref : static_cast<const ClipPlayer&>(c).clips) held = held || (ref && ref.clip->name == want);
      if (!held) missing += (missing.empty() ? "\"" : ", \"") + want + "\"";
    }
    return missing.empty() ? missing : "its ClipPlayer has no clip " + missing;
  };
  return n;
}

void ClipPlayer::takeClips() {
  if (clipsTaken_) return;
  // A second pass would warn of a duplicate name for clips the mixer already holds.
  clipsTaken_ = true;
  for (const AnimClipRef& ref : clips) addClip(ref.clip);
}

void ClipPlayer::onCreate() {
  takeClips();
  if (playAutomatically && mixer_.size() > 0) play(defaultClip.empty() ? mixer_[0].name() : defaultClip);
}

ClipState* ClipPlayer::addClip(ClipPtr clip) {
  if (!clip) return nullptr;  // a reference that failed to load was reported then
  if (mixer_.find(clip->name) >= 0) {
    log::warn(object().path(), ": ClipPlayer holds two clips named \"", clip->name, "\"; the first is kept");
    return nullptr;
  }
  // Name and wrap are copied out first, because the pointer they are read through is moved away in
  // the call below.
  const std::string name = clip->name;
  const WrapMode wrap = clip->wrap;
  return &mixer_[mixer_.add(name, std::move(clip), wrap)];
}

int ClipPlayer::indexOf(std::string_view name) {
  takeClips();
  const int i = mixer_.find(name);
  if (i < 0)
    log::writeOnce(log::concat("clipplayer:", handle().index, ":", handle().generation, ":", name),
                   log::Level::Warning,
                   log::concat(object().path(), ": ClipPlayer has no clip \"", name, "\""));
  return i;
}

bool ClipPlayer::play(std::string_view name) {
  const int i = indexOf(name);
  if (i >= 0) mixer_.play(i);
  return i >= 0;
}

bool ClipPlayer::crossFade(std::string_view name, float fadeSeconds) {
  const int i = indexOf(name);
  if (i >= 0) mixer_.crossFade(i, fadeSeconds);
  return i >= 0;
}

void ClipPlayer::stop() { mixer_.stopAll(); }

void ClipPlayer::stop(std::string_view name) {
  if (const int i = indexOf(name); i >= 0) mixer_.stop(i);
}

void ClipPlayer::rewind(std::string_view name) {
  if (const int i = indexOf(name); i >= 0) mixer_.rewind(i);
}

bool ClipPlayer::isPlaying() const { return mixer_.anyPlaying(); }

// Asks the mixer directly: an unknown name is plain false, without the warning indexOf gives, and
// clips not yet taken stay so.
bool ClipPlayer::isPlaying(std::string_view name) const {
  const int i = mixer_.find(name);
  return i >= 0 && mixer_[i].isPlaying();
}

ClipState* ClipPlayer::state(std::string_view name) {
  const int i = indexOf(name);
  return i >= 0 ? &mixer_[i] : nullptr;
}

void ClipPlayer::onEnable() {
  // While off, the ragdoll or a script may have moved what the clips move.
  mixer_.repose();
  poseClock_ = {};
}

void ClipPlayer::onTick() {
  if (!mixer_.anyPlaying()) return;  // nothing moves, nothing is passed
  std::vector<FiredEvent> fired;  // takes room only when an event is passed
  // Time, fades and events advance by the full delta here; the last argument only decides whether
  // the pose is sampled, so a coarser lod neither slows a clip nor drops its events.
  mixer_.update(object(), engine().delta(), fired, poseClock_.due(lod, object()));
  // Hooks run once the pose is written, so they see this frame's pose and
  // may start other clips without upsetting the update.
  callEvents(*this, fired);
}

}  // namespace fo
