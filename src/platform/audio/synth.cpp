/*
 * Turns a recipe into samples by adding every layer into one mix buffer, then scaling and clamping
 * the whole. render places each repeat by sample index and calls renderVoice, which fills a buffer
 * from noise or an oscillator, runs the filters in order and applies envelope and layer gain last.
 * One noise source serves all repeats of a layer and keeps its state between them. Cutoffs, q and
 * exponential decay must arrive in range, as nothing here checks them.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fo::synth {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Our own generator: the standard distributions differ between libraries,
// and a recipe must sound the same everywhere.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed) {}
  float white() {  // -1..1
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to just under 2, so the
    // result can be -1 but never 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  uint64_t state_;
};

// Pink (-3 dB per octave) from white through a fixed set of one-pole
// filters; brown (-6 dB per octave) by leaky integration. Both scaled to
// peak near the white level.
class ColoredNoise {
 public:
  ColoredNoise(NoiseColor color, uint64_t seed) : color_(color), noise_(seed) {}
  float next() {
    const float w = noise_.white();
    switch (color_) {
      case NoiseColor::White: return w;
      case NoiseColor::Pink: {
        b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
        b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
        b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
        b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
        b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
        b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
        const float out = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
        // Stored after the sum is taken, so this term reaches the output one sample late.
        b_[6] = w * 0.115926f;
        return out * 0.11f;
      }
      case NoiseColor::Brown:
        // The division leaks the running sum: with w held at 1 it settles at 1, so the output
        // stays within -3.5..3.5.
        b_[0] = (b_[0] + 0.02f * w) / 1.02f;
        return b_[0] * 3.5f;
    }
    return w;
  }

 private:
  NoiseColor color_;
  Noise noise_;
  float b_[7] = {};
};

float waveAt(Wave w, float phase) {  // phase 0..1
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2 * phase - 1;
    // Starts at 1, reaches -1 at phase 0.5 and climbs back, so a triangle begins at its peak.
    case Wave::Triangle: return 4 * std::fabs(phase - 0.5f) - 1;
  }
  return 0;
}

float envelopeAt(const Envelope& e, float t, float length) {
  float level = 1;
  if (e.attack > 0 && t < e.attack) level = t / e.attack;
  const float after = t - e.attack;  // seconds since the peak
  switch (e.kind) {
    case EnvelopeKind::Flat: break;
    case EnvelopeKind::Exp:
      if (after > 0) level = std::exp(-after / e.decay);
      break;
    case EnvelopeKind::Adsr:
      // With sustain 0.5 and decay 0.2, 0.1 s after the peak gives 0.75. A decay of 0 fails the
      // comparison and goes straight to sustain, so it never divides by zero.
      if (after > 0) level = after < e.decay ? 1 - (1 - e.sustain) * after / e.decay : e.sustain;
      // Multiplies whatever level was reached, so a layer too short for its attack and decay still
      // fades out.
      if (e.release > 0) level *= std::clamp((length - t) / e.release, 0.0f, 1.0f);
      break;
  }
  return level;
}

void onePole(std::vector<float>& x, float cutoff, int rate, bool high) {
  const float a = 1 - std::exp(-kTwoPi * cutoff / static_cast<float>(rate));
  float low = 0;
  for (float& s : x) {
    // low follows the input by the fraction a each sample; the high pass is what remains after
    // subtracting it.
    low += a * (s - low);
    s = high ? s - low : low;
  }
}

// Two-pole sections: band pass with unit peak gain, or low pass whose q
// lifts a resonant peak at the cutoff.
void biquad(std::vector<float>& x, const Filter& f, int rate) {
  const float w = kTwoPi * f.cutoff / static_cast<float>(rate);
  // A cutoff below half the sample rate keeps w under pi, so alpha is positive and the feedback
  // dies away instead of growing.
  const float alpha = std::sin(w) / (2 * f.q), c = std::cos(w);
  float b0, b1, b2;
  if (f.kind == FilterKind::Bandpass) {
    b0 = alpha, b1 = 0, b2 = -alpha;
  } else {
    b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
  }
  const float a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& s : x) {
    const float y = (b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    // The history must shift before s is overwritten, because x1 needs the unfiltered input.
    x2 = x1, x1 = s, y2 = y1, y1 = y;
    s = y;
  }
}

std::vector<float> renderVoice(const Layer& l, int repeat, size_t frames, int rate, ColoredNoise& noise) {
  std::vector<float> out(frames);
  const float len = static_cast<float>(frames) / static_cast<float>(rate);
  if (l.source == Source::Noise) {
    for (float& s : out) s = noise.next();
  } else {
    // Notes are taken in turn: with three notes, repeat 4 plays notes[1]. Sweeping 440 to 110 has
    // ratio 0.25, so a 220 note ends at 55.
    const float f0 = l.notes.empty() ? l.frequency : l.notes[static_cast<size_t>(repeat) % l.notes.size()];
    // A sweep keeps its ratio on every note: endFrequency is relative to frequency.
    const float ratio = l.endFrequency > 0 ? l.endFrequency / l.frequency : 1;
    float phase = 0;
    for (size_t i = 0; i < frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      out[i] = waveAt(l.wave, phase);
      // Phase is accumulated rather than computed from t, so the wave stays continuous while the
      // pitch moves. Halfway through a sweep from 440 to 110 the frequency is 220.
      phase += f0 * std::pow(ratio, t / len) / static_cast<float>(rate);
      phase -= std::floor(phase);
    }
  }
  for (const Filter& f : l.filters) {
    if (f.kind == FilterKind::Lowpass || f.kind == FilterKind::Highpass) onePole(out, f.cutoff, rate, f.kind == FilterKind::Highpass);
    else biquad(out, f, rate);
  }
  // Shaping follows filtering, so a release also fades the ringing of a resonant filter.
  for (size_t i = 0; i < frames; ++i)
    out[i] *= l.gain * envelopeAt(l.envelope, static_cast<float>(i) / static_cast<float>(rate), len);
  return out;
}

}  // namespace

Clip render(const Recipe& r, std::string name) {
  Clip clip{std::move(name), r.sampleRate, {}};
  const auto rate = static_cast<double>(r.sampleRate);
  const auto total = static_cast<size_t>(std::lround(r.duration * rate));
  std::vector<float>& mix = clip.samples;
  mix.assign(total, 0.0f);
  // Also keeps the modulo in the wrapping branch from dividing by zero.
  if (total == 0) return clip;

  for (size_t li = 0; li < r.layers.size(); ++li) {
    const Layer& l = r.layers[li];
    // The shift gives each of up to 256 layers its own seed: seed 3, layer 2 gives 770. Created
    // outside the repeat loop, so successive noise bursts differ.
    ColoredNoise noise(l.color, (static_cast<uint64_t>(r.seed) << 8) + li);
    const double length = l.length < 0 ? r.duration - l.start : l.length;
    const auto frames = static_cast<size_t>(std::lround(length * rate));
    for (int rep = 0; rep < l.repeatCount; ++rep) {
      // Computed afresh from the start, so rounding does not build up over many repeats.
      const auto at = static_cast<size_t>(std::lround((l.start + rep * static_cast<double>(l.repeatInterval)) * rate));
      if (at >= total && !r.wrap) break;
      const std::vector<float> voice = renderVoice(l, rep, frames, r.sampleRate, noise);
      for (size_t i = 0; i < voice.size(); ++i) {
        // With wrap and a total of 44100, index 44150 lands on sample 50.
        const size_t j = at + i;
        if (j < total) mix[j] += voice[i];
        else if (r.wrap) mix[j % total] += voice[i];
        else break;
      }
    }
  }

  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  // The peak is that of the finished mix, wrapped tails included. A peak of 0.5 with gain 0.9
  // scales by 1.8; a silent mix skips the division.
  const float scale = r.gain * (r.normalize && peak > 0 ? 1 / peak : 1);
  for (float& s : mix) s = std::clamp(s * scale, -1.0f, 1.0f);
  return clip;
}

}  // namespace fo::synth
