/*
 * Turns a sound name into a shared clip: the name becomes a recipe path, the synth renders it
 * once, and the result is kept under that path. Bad names and failed recipes give clips without
 * samples, so callers test for empty samples and not for null. Warming walks the scene data and
 * fills the same store ahead of play.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/sound_ref.h"
#include "platform/audio/synth.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"

namespace fo {

// The directory is worked out at each call, so a changed content directory gives new paths and
// thus new clips. With no directory set and no engine, "step" becomes "./sounds/step.json".
std::string ClipLibrary::fileFor(std::string_view name) const {
  std::string dir = soundsDir_;
  if (dir.empty()) {
    Engine* e = Engine::current();
    dir = (e ? e->scenes().contentDir() : std::string(".")) + "/sounds";
  }
  return dir + "/" + std::string(name) + ".json";
}

std::shared_ptr<const Clip> ClipLibrary::get(std::string_view name) {
  static const auto silence = std::make_shared<const Clip>();
  if (name.empty()) return silence;
  // Checked before the name is joined into a file path.
  if (!isSoundName(name)) {
    log::writeOnce("audio.name." + std::string(name), log::Level::Error,
                   "audio: sound name '" + std::string(name) + "' is not a plain word; playing silence");
    return silence;
  }
  const std::string file = fileFor(name);
  if (auto it = clips_.find(file); it != clips_.end()) return it->second;

  synth::Recipe recipe;
  const auto errors = synth::loadRecipe(file, recipe);
  for (const LoadError& e : errors) log::error("audio: ", e.text());
  // A failed recipe is remembered as silence, so its errors are told once.
  auto clip = errors.empty() ? std::make_shared<const Clip>(synth::render(recipe, std::string(name)))
                             : std::make_shared<const Clip>(Clip{std::string(name), recipe.sampleRate, {}});
  clips_.emplace(file, clip);
  return clip;
}

ClipLibrary& clipLibrary() {
  static ClipLibrary library;
  return library;
}

namespace {

void warmObject(const DataView& o) {
  // Returning here skips the children too, as they cannot wake under an inactive parent.
  if (const DataView active = o["active"]; active.present() && !active.asBool()) return;  // wakes later, if ever
  const DataView components = o["components"];
  for (size_t i = 0; i < components.size(); ++i) {
    const DataView c = components[i];
    const DataView onAwake = c["playOnAwake"];  // on unless the data says otherwise
    // A source without a clip needs no test, because get() answers an empty name with silence.
    if (c["type"].asString() == "AudioSource" && (!onAwake.present() || onAwake.asBool()))
      clipLibrary().get(c["clip"].asString());
  }
  const DataView children = o["children"];
  for (size_t i = 0; i < children.size(); ++i) warmObject(children[i]);
}

}  // namespace

void warmClipsOnAwake(const DataView& scene) {
  const DataView objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i) warmObject(objects[i]);
}

}  // namespace fo
