/*
 * Builds an AnimClip from a data tree. parseClip reads the clip's own fields first, then passes
 * its length down to the track and event readers, which check their times against it. Each reader
 * reports faults through the error callback and returns false, while reading goes on where it can,
 * so one pass can report many faults. A clip with a fault is dropped as a whole, so values left
 * half read do not get out.
 */
#include <algorithm>

#include "platform/anim/clip_library.h"

namespace fo {

namespace {
using anim_detail::ErrorFn;

std::string found(const DataView& v) { return std::string(", found ") + v.typeName(); }

// On failure `out` keeps its value. A value that is not a string matches no mode and gets the same
// error as an unknown word.
bool readWrap(const DataView& v, WrapMode& out, const ErrorFn& error) {
  static constexpr WrapMode kAll[] = {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::Clamp};
  for (WrapMode w : kAll) {
    if (v.isString() && v.asString() == wrapName(w)) {
      out = w;
      return true;
    }
  }
  error(v, "expected \"once\", \"loop\", \"pingpong\" or \"clamp\"");
  return false;
}

// A track must have a property: a missing one matches none of the three words and is reported.
bool readProperty(const DataView& v, TrackProperty& out, const ErrorFn& error) {
  const std::string s = v.isString() ? v.asString() : "";
  if (s == "position") out = TrackProperty::Position;
  else if (s == "rotation") out = TrackProperty::Rotation;
  else if (s == "scale") out = TrackProperty::Scale;
  else {
    error(v, "expected \"position\", \"rotation\" or \"scale\"");
    return false;
  }
  return true;
}

// Appends to `out` and returns false if any key was faulty. Misshapen keys are skipped, but a key
// with a bad time is still added, so the next one is compared with it: times 0, 0.5, 0.3, 0.4 give
// one error, at 0.3.
bool readKeys(const DataView& v, float length, TrackProperty property, std::vector<Keyframe>& out,
              const ErrorFn& error) {
  if (!v.isArray() || v.size() == 0) {
    error(v, "expected a list of keys [t, x, y, z]" + found(v));
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < v.size(); ++i) {
    const DataView k = v[i];
    const bool shaped = k.isArray() && k.size() == 4 && k[0].isNumber() && k[1].isNumber() &&
                        k[2].isNumber() && k[3].isNumber();
    if (!shaped) {
      error(k, "expected a key [t, x, y, z] of four numbers");
      ok = false;
      continue;
    }
    Keyframe key{static_cast<float>(k[0].asNumber()),
                 Vec3(k[1].asNumber(), k[2].asNumber(), k[3].asNumber())};
    // Both ends are allowed, and both sides are floats, so a key at 0.7 fits a clip 0.7 s long.
    if (key.time < 0 || key.time > length) {
      error(k[0], "key time outside the clip's length");
      ok = false;
    } else if (!out.empty() && key.time < out.back().time) {
      // Only a smaller time is a fault; two keys may share one time.
      error(k[0], "key times must not go backwards");
      ok = false;
    }
    if (property == TrackProperty::Rotation) key.rotation = math::fromEuler(key.value);
    out.push_back(key);
  }
  return ok;
}

bool readTrack(const DataView& v, float length, Track& out, const ErrorFn& error) {
  if (!v.isObject()) {
    error(v, "expected a track object" + found(v));
    return false;
  }
  bool ok = anim_detail::onlyKnownKeys(v, {"path", "property", "keys"}, error);
  const DataView path = v["path"];
  if (path.isString()) {
    out.path = path.asString();
  } else if (path.present()) {
    error(path, "expected a child path" + found(path));
    ok = false;
  }
  // The reader stands to the left of && so that it runs, and reports, even when ok is already
  // false. The property comes before the keys because readKeys converts the values of rotation
  // keys.
  ok = readProperty(v["property"], out.property, error) && ok;
  ok = readKeys(v["keys"], length, out.property, out.keys, error) && ok;
  out.settle();
  return ok;
}

bool readArgument(const DataView& v, Value& out, const ErrorFn& error) {
  // Missing and null both mean no argument. Integers are tested ahead of other numbers, so 3
  // arrives as an int and 2.5 as a float.
  if (!v.present() || v.isNull()) out = std::monostate{};
  else if (v.isBool()) out = v.asBool();
  else if (v.isInteger()) out = static_cast<int>(v.asInt());
  else if (v.isNumber()) out = static_cast<float>(v.asNumber());
  else if (v.isString()) out = v.asString();
  else {
    error(v, "expected none, a bool, number or string" + found(v));
    return false;
  }
  return true;
}

bool readEvent(const DataView& v, float length, ClipEvent& out, const ErrorFn& error) {
  if (!v.isObject()) {
    error(v, "expected an event object" + found(v));
    return false;
  }
  bool ok = anim_detail::onlyKnownKeys(v, {"time", "op", "arg"}, error);
  const DataView time = v["time"];
  if (!time.isNumber() || time.asNumber() < 0 || time.asNumber() > length) {
    // A missing field has no place of its own, so the error then points at the event that lacks
    // it.
    error(time.present() ? time : v, "expected \"time\" within the clip's length");
    ok = false;
  } else {
    out.time = static_cast<float>(time.asNumber());
  }
  if (!v["op"].isString() || v["op"].asString().empty()) {
    error(v["op"].present() ? v["op"] : v, "expected \"op\", the name of an operation");
    ok = false;
  } else {
    out.op = v["op"].asString();
  }
  return readArgument(v["arg"], out.arg, error) && ok;
}
}  // namespace

ClipPtr parseClip(const DataView& v, const ErrorFn& error) {
  if (!v.isObject()) {
    error(v, "expected a clip object" + found(v));
    return nullptr;
  }
  auto clip = std::make_shared<AnimClip>();
  bool ok = anim_detail::onlyKnownKeys(v, {"name", "length", "wrap", "tracks", "events"}, error);
  if (v["name"].isString() && !v["name"].asString().empty()) {
    clip->name = v["name"].asString();
  } else {
    error(v["name"].present() ? v["name"] : v, "expected \"name\", the name the clip is played by");
    ok = false;
  }
  if (v["length"].isNumber() && v["length"].asNumber() > 0) {
    clip->length = static_cast<float>(v["length"].asNumber());
  } else {
    error(v["length"].present() ? v["length"] : v, "expected \"length\", seconds > 0");
    return nullptr;  // every time below is checked against it
  }
  // Without "wrap" the clip keeps the mode AnimClip starts with; only a value that is there can be
  // wrong.
  if (v["wrap"].present()) ok = readWrap(v["wrap"], clip->wrap, error) && ok;

  const DataView tracks = v["tracks"];
  if (tracks.present() && !tracks.isArray()) {
    error(tracks, "expected a list of tracks" + found(tracks));
    ok = false;
  }
  // The new track is appended first and filled in place, so a faulty one stays in the list until
  // the clip is dropped at the end.
  for (size_t i = 0; tracks.isArray() && i < tracks.size(); ++i)
    ok = readTrack(tracks[i], clip->length, clip->tracks.emplace_back(), error) && ok;

  const DataView events = v["events"];
  if (events.present() && !events.isArray()) {
    error(events, "expected a list of events" + found(events));
    ok = false;
  }
  for (size_t i = 0; events.isArray() && i < events.size(); ++i)
    ok = readEvent(events[i], clip->length, clip->events.emplace_back(), error) && ok;
  // Unlike keys, events may be written in any order. Times 0.5, 0.2, 0.5 become 0.2, 0.5, 0.5,
  // with the two at 0.5 still in file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return ok ? clip : nullptr;
}

}  // namespace fo
