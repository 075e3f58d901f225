#include "platform/anim/clip_mixer.h"

#include <algorithm>

#include "platform/anim/clip_events.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"

namespace fo {

void callEvents(const Component& owner, const std::vector<FiredEvent>& fired) {
  Object& o = owner.object();
  for (const FiredEvent& e : fired) {
    if (o.call(e.op, e.arg) > 0) continue;
    log::writeOnce(log::concat("clipevent:", owner.handle().index, ":", owner.handle().generation, ":", e.op),
                   log::Level::Warning,
                   log::concat(o.path(), ": clip \"", e.clip, "\" calls \"", e.op,
                               "\", which no component of this object has"));
  }
}

int ClipMixer::add(std::string name, ClipPtr clip, WrapMode wrap) {
  states_.emplace_back(std::move(name), std::move(clip), wrap);
  return static_cast<int>(states_.size()) - 1;
}

int ClipMixer::find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name_ == name) return static_cast<int>(i);
  return -1;
}

void ClipMixer::start(ClipState& s) {
  // A clip that ran to its end and stopped plays again from its start; run
  // backwards, a clip's start is its end (a stopped one waits at 0).
  if (!s.playing_) {
    const bool hasEnd = s.wrap == WrapMode::Once || s.wrap == WrapMode::Clamp;
    const bool atEnd = s.speed < 0 ? s.time_ <= 0 : hasEnd && s.time_ >= s.length();
    if (atEnd) rewindState(s);
  }
  s.playing_ = true;
  s.finished_ = false;
}

void ClipMixer::play(int i) {
  for (int j = 0; j < static_cast<int>(states_.size()); ++j)
    if (j != i && states_[j].playing_) stop(j);
  ClipState& s = states_[i];
  start(s);
  s.weight_ = s.targetWeight_ = 1;
  s.fadeRate_ = 0;
}

void ClipMixer::crossFade(int i, float seconds) {
  if (seconds <= 0) return play(i);
  start(states_[i]);
  for (int j = 0; j < static_cast<int>(states_.size()); ++j) {
    ClipState& s = states_[j];
    if (!s.playing_) continue;
    s.targetWeight_ = j == i ? 1.0f : 0.0f;
    s.fadeRate_ = 1.0f / seconds;
  }
}

void ClipMixer::stop(int i) {
  ClipState& s = states_[i];
  s.playing_ = s.finished_ = false;
  s.weight_ = s.targetWeight_ = 0;
  s.fadeRate_ = 0;
  s.time_ = 0;
}

void ClipMixer::stopAll() {
  for (int i = 0; i < static_cast<int>(states_.size()); ++i) stop(i);
}

void ClipMixer::rewind(int i) { rewindState(states_[i]); }

void ClipMixer::rewindState(ClipState& s) {
  s.time_ = s.speed < 0 ? s.length() : 0;
  s.finished_ = false;
}

bool ClipMixer::anyPlaying() const {
  for (const ClipState& s : states_)
    if (s.playing_) return true;
  return false;
}

void ClipMixer::advance(ClipState& s, float dt, std::vector<FiredEvent>& fired) {
  const double before = s.time_;
  double after = before + static_cast<double>(dt) * s.speed;
  if (s.wrap == WrapMode::Once) {
    const double end = s.speed < 0 ? 0.0 : s.length();
    if (s.speed != 0 && (s.speed < 0 ? after <= end : after >= end)) {
      after = end;
      s.finished_ = true;
    }
  }
  s.time_ = after;

  // A clip on its way out has had its say: its hooks would only repeat
  // those of the clip taking over.
  if (s.clip_ && s.targetWeight_ > 0) {
    std::vector<int> passed;
    passedEvents(*s.clip_, s.wrap, before, after, s.finished_, passed);
    for (int e : passed) fired.push_back({s.clip_->events[e].op, s.clip_->events[e].arg, s.name_});
  }

  if (s.fadeRate_ > 0) {
    s.weight_ = math::moveTowards(s.weight_, s.targetWeight_, s.fadeRate_ * dt);
    if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0;
    if (s.weight_ <= 0) s.playing_ = false;  // faded out; keeps its time
  }
}

int ClipMixer::channelFor(Object& target, TrackProperty p) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].target.get() == &target && channels_[i].property == p) return static_cast<int>(i);
  const Transform& t = target.transform();
  Channel c{target.ref(), p, p == TrackProperty::Scale ? t.localScale() : t.localPosition(), t.localRotation()};
  channels_.push_back(c);
  return static_cast<int>(channels_.size()) - 1;
}

void ClipMixer::bind(Object& root, ClipState& s) {
  s.channels_.assign(s.clip_->tracks.size(), -1);
  s.segments_.assign(s.clip_->tracks.size(), 0);
  for (size_t k = 0; k < s.clip_->tracks.size(); ++k) {
    const Track& track = s.clip_->tracks[k];
    Object* target = track.path.empty() ? &root : root.find(track.path);
    if (!target) {
      log::writeOnce(log::concat("animpath:", root.handle().index, ":", root.handle().generation, ":",
                                 s.name_, ":", track.path),
                     log::Level::Warning,
                     log::concat(root.path(), ": clip \"", s.name_, "\" animates \"", track.path,
                                 "\", which is not below this object"));
      continue;
    }
    s.channels_[k] = channelFor(*target, track.property);
  }
  // A constant track may be passed over once written only when no other
  // track of the clip blends into its channel.
  s.holds_.assign(s.clip_->tracks.size(), false);
  for (size_t k = 0; k < s.channels_.size(); ++k)
    s.holds_[k] = s.clip_->tracks[k].constant && s.channels_[k] >= 0 &&
                  std::count(s.channels_.begin(), s.channels_.end(), s.channels_[k]) == 1;
}

void ClipMixer::sample(Object& root) {
  for (Channel& c : channels_) c.weight = 0;
  int alone = -1;  // the one state writing at full weight, -2 when there are more
  for (size_t i = 0; i < states_.size(); ++i) {
    const ClipState& s = states_[i];
    if (!s.playing_ || s.weight_ <= 0 || !s.clip_) continue;
    alone = alone == -1 && s.weight_ >= 1 ? static_cast<int>(i) : -2;
  }
  const int settled = settledState_;
  settledState_ = alone >= 0 ? alone : -1;

  for (size_t i = 0; i < states_.size(); ++i) {
    ClipState& s = states_[i];
    if (!s.playing_ || s.weight_ <= 0 || !s.clip_) continue;
    if (s.channels_.size() != s.clip_->tracks.size()) bind(root, s);
    const bool stillAlone = settled == static_cast<int>(i) && alone == settled;
    const float t = s.clip_->localTime(s.time_, s.wrap);
    // Alone at the very time it last wrote (held at its end, or at speed 0),
    // it would write the same pose again.
    if (stillAlone && t == s.posedAt_) continue;
    s.posedAt_ = t;
    for (size_t k = 0; k < s.channels_.size(); ++k) {
      if (s.channels_[k] < 0) continue;
      const Track& track = s.clip_->tracks[k];
      if (stillAlone && s.holds_[k]) continue;
      Channel& c = channels_[s.channels_[k]];
      // A running weighted average: each clip pulls the value towards its
      // own by its share of the weight so far (all of it for the first).
      const bool first = c.weight == 0;
      c.weight += s.weight_;
      const float share = s.weight_ / c.weight;
      if (c.property == TrackProperty::Rotation) {
        const Quat q = track.sampleRotation(t, s.segments_[k]);
        c.rotation = first ? q : blendRotation(c.rotation, q, share);
      } else {
        const Vec3 v = track.sampleVector(t, s.segments_[k]);
        c.vector = first ? v : glm::mix(c.vector, v, share);
      }
    }
  }
  for (Channel& c : channels_) {
    Object* target = c.target.get();
    if (c.weight <= 0 || !target) continue;
    // Less than full weight leaves the rest of the pose as it was before
    // any clip moved it (a clip fading in from nothing).
    const float w = c.weight < 1 ? c.weight : 1.0f;
    Transform& t = target->transform();
    // A pose at full weight is the clips' own; the slerp towards it (most of
    // a rig's sampling cost) would give it back unchanged.
    if (c.property == TrackProperty::Rotation) t.setLocalRotation(w < 1 ? blendRotation(c.restRotation, c.rotation, w) : c.rotation);
    else if (c.property == TrackProperty::Position) t.setLocalPosition(glm::mix(c.restVector, c.vector, w));
    else t.setLocalScale(glm::mix(c.restVector, c.vector, w));
  }
}

void ClipMixer::update(Object& root, float dt, std::vector<FiredEvent>& fired, bool pose) {
  bool ending = false;
  for (ClipState& s : states_) {
    if (!s.playing_) continue;
    advance(s, dt, fired);
    ending = ending || s.finished_;
  }
  if (pose || ending) sample(root);
  for (ClipState& s : states_) {
    if (!s.finished_) continue;
    s.finished_ = s.playing_ = false;
    s.weight_ = s.targetWeight_ = 0;
  }
}

}  // namespace fo
