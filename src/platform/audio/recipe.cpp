/*
 * Reads a sound recipe from JSON into a Recipe and collects its faults in a list, so one load can
 * report many. The top-level values are read first because the limits for layers and filters
 * depend on duration and sample rate. Optional fields left out keep their defaults. The recipe is
 * fit for rendering only when the returned list is empty, since a faulty one may be half filled.
 */
#include "platform/audio/recipe.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/engine/log.h"

namespace fo::synth {
namespace {

constexpr float kMaxDuration = 30;        // seconds of one clip
constexpr double kMaxRenderSeconds = 600; // sum of all layer repeats: keeps a typo from hanging the game

// Holds a reference to the caller's error list, which must outlive it. A fault is recorded and
// reading goes on; the field concerned keeps its former value.
class Reader {
 public:
  Reader(std::string file, std::vector<LoadError>& errors) : file_(std::move(file)), errors_(errors) {}

  void fail(const DataView& at, std::string reason) { errors_.push_back({file_, at.path(), std::move(reason)}); }

  // False only when the value is no object. Unknown fields are reported but still give true, so
  // the known ones are read and checked in the same pass.
  bool object(const DataView& v, std::initializer_list<std::string_view> allowed) {
    if (!v.isObject()) {
      fail(v, std::string("expected an object, found ") + v.typeName());
      return false;
    }
    for (const std::string& k : v.keys())
      if (std::find(allowed.begin(), allowed.end(), k) == allowed.end()) fail(v[k], "unknown field '" + k + "'");
    return true;
  }

  // Optional number in [lo, hi]; an absent key leaves `out` as it is.
  template <class T>
  void number(const DataView& obj, std::string_view key, T& out, double lo, double hi) {
    const DataView v = obj[key];
    if (!v.present()) return;
    if (!v.isNumber()) return fail(v, std::string("expected a number, found ") + v.typeName());
    const double x = v.asNumber();
    // Written as a negated test so that NaN is refused too: it fails both comparisons, and a plain
    // "below or above" test would let it through.
    if (!(x >= lo && x <= hi))
      return fail(v, log::concat("out of range: ", x, " (", lo, " to ", hi, ")"));
    // For an integer target the fraction is dropped, so 2.7 is stored as 2.
    out = static_cast<T>(x);
  }

  void flag(const DataView& obj, std::string_view key, bool& out) {
    const DataView v = obj[key];
    if (!v.present()) return;
    if (!v.isBool()) return fail(v, std::string("expected true or false, found ") + v.typeName());
    out = v.asBool();
  }

  // Sets `out` to the value paired with the matching name. The list of names is gathered along the
  // way and used only when none matches. A missing required key is reported at the enclosing
  // object, as there is no value to point to.
  template <class E>
  void choice(const DataView& obj, std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names, bool required) {
    const DataView v = obj[key];
    if (!v.present()) {
      if (required) fail(obj, "missing field '" + std::string(key) + "'");
      return;
    }
    std::string all;
    for (const auto& [n, e] : names) {
      if (v.isString() && v.asString() == n) {
        out = e;
        return;
      }
      if (!all.empty()) all += ", ";
      all += n;
    }
    const std::string found = v.isString() ? log::concat("'", v.asString(), "'") : v.typeName();
    fail(v, log::concat("expected one of ", all, ", found ", found));
  }

 private:
  std::string file_;
  std::vector<LoadError>& errors_;
};

void readEnvelope(Reader& r, const DataView& v, Envelope& e) {
  if (!r.object(v, {"type", "attack", "decay", "sustain", "release"})) return;
  r.choice(v, "type", e.kind, {{"adsr", EnvelopeKind::Adsr}, {"exp", EnvelopeKind::Exp}}, true);
  r.number(v, "attack", e.attack, 0, kMaxDuration);
  r.number(v, "decay", e.decay, 0, kMaxDuration);
  r.number(v, "sustain", e.sustain, 0, 1);
  r.number(v, "release", e.release, 0, kMaxDuration);
  // Tests the value after reading, so a decay left out is judged by its default.
  if (e.kind == EnvelopeKind::Exp && e.decay <= 0) r.fail(v, "an exp envelope needs a decay above 0");
  // Presence is asked of the data, because the struct cannot tell a written value from a default.
  if (e.kind == EnvelopeKind::Exp && (v["sustain"].present() || v["release"].present()))
    r.fail(v, "an exp envelope has only attack and decay");
}

void readFilter(Reader& r, const DataView& v, Filter& f, int rate) {
  if (!r.object(v, {"type", "cutoff", "q"})) return;
  r.choice(v, "type", f.kind,
           {{"lowpass", FilterKind::Lowpass}, {"highpass", FilterKind::Highpass},
            {"bandpass", FilterKind::Bandpass}, {"resonant", FilterKind::Resonant}},
           true);
  if (!v["cutoff"].present()) r.fail(v, "missing field 'cutoff'");
  // A missing cutoff is reported above and passes here unnoticed, as number() ignores absent keys.
  r.number(v, "cutoff", f.cutoff, 1, rate * 0.49);
  r.number(v, "q", f.q, 0.1, 30);
  if (v["q"].present() && (f.kind == FilterKind::Lowpass || f.kind == FilterKind::Highpass))
    r.fail(v["q"], "a one-pole filter has no q");
}

// Expects the recipe's sample rate and duration to be read already. Fields belonging to the other
// kind of source are reported, not silently ignored.
void readLayer(Reader& r, const DataView& v, Layer& l, const Recipe& recipe) {
  if (!r.object(v, {"type", "color", "wave", "frequency", "endFrequency", "notes", "start", "length", "gain",
                    "repeat", "envelope", "filters"}))
    return;
  r.choice(v, "type", l.source, {{"noise", Source::Noise}, {"tone", Source::Tone}}, true);
  // Slightly below half the sample rate: 44100 gives 21609 Hz, not 22050.
  const double nyquist = recipe.sampleRate * 0.49;
  if (l.source == Source::Noise) {
    r.choice(v, "color", l.color,
             {{"white", NoiseColor::White}, {"pink", NoiseColor::Pink}, {"brown", NoiseColor::Brown}}, false);
    for (const char* k : {"wave", "frequency", "endFrequency", "notes"})
      if (v[k].present()) r.fail(v[k], std::string("a noise layer has no ") + k);
  } else {
    r.choice(v, "wave", l.wave,
             {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}},
             false);
    if (v["color"].present()) r.fail(v["color"], "a tone layer has no color");
    r.number(v, "frequency", l.frequency, 1, nyquist);
    r.number(v, "endFrequency", l.endFrequency, 1, nyquist);
    if (const DataView notes = v["notes"]; notes.present()) {
      if (!notes.isArray() || notes.size() == 0) {
        r.fail(notes, "expected a non-empty list of frequencies");
      } else {
        // Sized first, so each note keeps its index; a bad entry stays 0 and is reported.
        l.notes.assign(notes.size(), 0);
        for (size_t i = 0; i < notes.size(); ++i) {
          if (notes[i].isNumber() && notes[i].asNumber() >= 1 && notes[i].asNumber() <= nyquist)
            l.notes[i] = static_cast<float>(notes[i].asNumber());
          else
            r.fail(notes[i], log::concat("expected a frequency from 1 to ", nyquist, " Hz"));
        }
      }
    }
  }
  // Bounded by the clip's duration, so a layer that runs to the end never gets a negative length.
  r.number(v, "start", l.start, 0, recipe.duration);
  r.number(v, "length", l.length, 0.0005, kMaxDuration);
  r.number(v, "gain", l.gain, 0, 4);
  if (const DataView rep = v["repeat"]; rep.present() && r.object(rep, {"count", "interval"})) {
    r.number(rep, "count", l.repeatCount, 1, 256);
    r.number(rep, "interval", l.repeatInterval, 0.001, kMaxDuration);
    if (!rep["count"].present() || !rep["interval"].present()) r.fail(rep, "a repeat needs count and interval");
  }
  if (const DataView env = v["envelope"]; env.present()) readEnvelope(r, env, l.envelope);
  if (const DataView fs = v["filters"]; fs.present()) {
    // Filters come last, so returning here skips no other field.
    if (!fs.isArray()) return r.fail(fs, std::string("expected a list, found ") + fs.typeName());
    l.filters.resize(fs.size());
    for (size_t i = 0; i < fs.size(); ++i) readFilter(r, fs[i], l.filters[i], recipe.sampleRate);
  }
}

}  // namespace

std::vector<LoadError> parseRecipe(const DataDoc& doc, Recipe& out) {
  std::vector<LoadError> errors;
  // An unreadable document gives this single error, with an empty path because there is no value
  // to name.
  if (!doc.ok()) return {{doc.file(), "", doc.error()}};
  Reader r(doc.file(), errors);
  const DataView root = doc.root();
  if (!r.object(root, {"duration", "sampleRate", "seed", "gain", "normalize", "wrap", "layers"})) return errors;
  // Clears leftovers of an earlier parse. The two returns above it leave the caller's recipe
  // untouched.
  out = {};
  if (!root["duration"].present()) r.fail(root, "missing field 'duration'");
  r.number(root, "duration", out.duration, 0.001, kMaxDuration);
  r.number(root, "sampleRate", out.sampleRate, 8000, 96000);
  r.number(root, "seed", out.seed, 0, 4294967295.0);
  r.number(root, "gain", out.gain, 0, 4);
  r.flag(root, "normalize", out.normalize);
  r.flag(root, "wrap", out.wrap);
  const DataView layers = root["layers"];
  // The size is tested before the resize, so an oversized list is neither allocated nor read.
  if (!layers.isArray() || layers.size() == 0 || layers.size() > 64) {
    r.fail(layers.present() ? layers : root, "expected 'layers': a list of 1 to 64 layers");
    return errors;
  }
  out.layers.resize(layers.size());
  double work = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    Layer& l = out.layers[i];
    readLayer(r, layers[i], l, out);
    // Written lengths are at least 0.0005, so a negative one can only be the default and means "to
    // the clip's end". Duration 3 and start 1 give 2 s; repeated 4 times, the layer adds 8 s.
    const double length = l.length < 0 ? out.duration - l.start : l.length;
    work += length * l.repeatCount;
  }
  // Limits on single fields do not bound the total: one 3 s layer repeated 256 times is 768 s and
  // is refused.
  if (work > kMaxRenderSeconds)
    r.fail(layers, log::concat("the layers add up to ", work, " s of sound; at most ", kMaxRenderSeconds));
  return errors;
}

// A load failure is not tested here; parseRecipe() turns a document that is not ok into an error.
std::vector<LoadError> loadRecipe(const std::string& file, Recipe& out) {
  const auto doc = DataDoc::load(file);
  return parseRecipe(*doc, out);
}

}  // namespace fo::synth
