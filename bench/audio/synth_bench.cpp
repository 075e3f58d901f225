// Cost of rendering a clip the first time it plays: the loading pause a
// sound adds on a phone.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/synth.h"

namespace {

void renderRecipe(benchmark::State& state, const char* name) {
  fo::synth::Recipe recipe;
  if (!fo::synth::loadRecipe(std::string(FO_CONTENT_DIR) + "/sounds/" + name + ".json", recipe).empty()) {
    state.SkipWithError("recipe has errors");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(fo::synth::render(recipe, name));
  state.SetLabel(std::to_string(recipe.duration) + " s of sound");
}

BENCHMARK_CAPTURE(renderRecipe, gunshot_rifle, "gunshot_rifle")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderRecipe, explosion, "explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderRecipe, zombie_growl, "zombie_growl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(renderRecipe, music_loop, "music_loop")->Unit(benchmark::kMillisecond);

}  // namespace
