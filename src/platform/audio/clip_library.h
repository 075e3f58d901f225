#pragma once
// Clips by name, rendered from content/sounds/<name>.json on first use and
// kept. A missing or faulty recipe logs each fault once (file, JSON path,
// reason) and gives a silent clip, so a bad sound never stops the game.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/clip.h"
#include "platform/engine/data.h"

namespace fo {

class ClipLibrary {
 public:
  // `soundsDir` holds the recipes; empty means <engine content dir>/sounds.
  explicit ClipLibrary(std::string soundsDir = {}) : soundsDir_(std::move(soundsDir)) {}

  // Never null. An empty name gives silence without a message.
  std::shared_ptr<const Clip> get(std::string_view name);
  std::string fileFor(std::string_view name) const;
  void clear() { clips_.clear(); }

 private:
  std::string soundsDir_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;  // by recipe file
};

// The library every source plays from.
ClipLibrary& clipLibrary();

// Renders ahead the clips that the scene file's sources play on awake, so
// the scene's first frame does not wait for them.
void warmClipsOnAwake(const DataView& scene);

}  // namespace fo
