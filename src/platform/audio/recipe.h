#pragma once
// Sound recipes: the data a clip is synthesised from. A recipe file is
//
//   {"duration": 0.4, "seed": 3, "gain": 0.9, "normalize": true, "wrap": false,
//    "layers": [layer, ...]}
//
// and a layer is a noise burst or a tone, placed in time, shaped and filtered:
//
//   {"type": "noise", "color": "white" | "pink" | "brown",
//    "type": "tone", "wave": "sine" | "square" | "saw" | "triangle",
//      "frequency": 440, "endFrequency": 110,      // exponential sweep over the layer
//      "notes": [220, 262, 330],                    // one per repeat, in turn
//    "start": 0, "length": 0.2, "gain": 1,          // seconds; length defaults to the rest
//    "repeat": {"count": 4, "interval": 0.5},
//    "envelope": {"type": "adsr", "attack", "decay", "sustain", "release"}
//              | {"type": "exp", "attack", "decay"},    // decay: time constant
//    "filters": [{"type": "lowpass" | "highpass", "cutoff": 800},
//                {"type": "bandpass" | "resonant", "cutoff": 800, "q": 4}]}
//
// With "wrap", sound that runs past the end comes in again at the start,
// so a loop has no seam.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/data.h"
#include "platform/engine/scene.h"

namespace fo::synth {

enum class Source { Noise, Tone };
enum class NoiseColor { White, Pink, Brown };
enum class Wave { Sine, Square, Saw, Triangle };
enum class EnvelopeKind { Flat, Adsr, Exp };
enum class FilterKind { Lowpass, Highpass, Bandpass, Resonant };

struct Envelope {
  EnvelopeKind kind = EnvelopeKind::Flat;
  float attack = 0;   // seconds to full level
  float decay = 0;    // adsr: seconds to sustain; exp: time constant (seconds, > 0)
  float sustain = 1;  // adsr: level 0..1 held until the release
  float release = 0;  // adsr: seconds to silence at the layer's end
};

struct Filter {
  FilterKind kind = FilterKind::Lowpass;
  float cutoff = 1000;  // Hz, below half the sample rate
  float q = 0.707f;     // bandpass and resonant only, 0.1..30
};

struct Layer {
  Source source = Source::Noise;
  NoiseColor color = NoiseColor::White;
  Wave wave = Wave::Sine;
  float frequency = 440;     // Hz
  float endFrequency = 0;    // Hz; 0 holds the frequency
  std::vector<float> notes;  // Hz, replaces frequency on repeat i by notes[i % size]
  float start = 0;           // seconds into the clip
  float length = -1;         // seconds; < 0 runs to the clip's end
  float gain = 1;
  int repeatCount = 1;
  float repeatInterval = 0;  // seconds between repeats
  Envelope envelope;
  std::vector<Filter> filters;  // applied in order
};

struct Recipe {
  float duration = 1;    // seconds, 0..30
  int sampleRate = 44100;
  uint32_t seed = 1;
  float gain = 1;
  bool normalize = false;  // scale the loudest sample to 1 before the gain
  bool wrap = false;
  std::vector<Layer> layers;
};

// Reads a recipe; each fault names the file, JSON path and reason. A
// recipe with faults must not be rendered.
std::vector<LoadError> parseRecipe(const DataDoc& doc, Recipe& out);
std::vector<LoadError> loadRecipe(const std::string& file, Recipe& out);

}  // namespace fo::synth
