#pragma once
// App settings: one JSON file beside the save (<save dir>/settings.json)
// whose nested objects are read as dotted names ("ads.sdkKey"), plus
// overrides from command-line flags. Values are kept as text and parsed on
// request; a missing or unparsable value returns the caller's fallback.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_quality.h"

namespace fo::services {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  // Reads `file`. A missing file is no error (every setting keeps its
  // fallback); a file that is not a JSON object adds a message to `errors`
  // naming the file and the place, and yields what could be read.
  static Settings load(const std::string& file, std::vector<std::string>& errors);

  void set(std::string name, std::string value);  // flag overrides, tests
  bool has(std::string_view name) const;
  std::optional<std::string> text(std::string_view name) const;
  std::string text(std::string_view name, std::string fallback) const;
  double number(std::string_view name, double fallback) const;
  bool flag(std::string_view name, bool fallback) const;
  // Every name that starts with `prefix`, in order.
  std::vector<std::string> names(std::string_view prefix) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// The graphics quality, setting "graphics.quality": "low", "medium" or
// "high" (what a missing or unknown value reads as; on a first run the app
// measures its frames and writes the level it can hold). Lower qualities
// draw the 3D view at a smaller size and stretch it to the window, the HUD
// staying sharp, with fewer shadows, a shorter draw distance and fewer
// effects: the software renderer pays for every pixel.
enum class GraphicsQuality { Low, Medium, High };
GraphicsQuality graphicsQuality(const Settings& s);
// What the renderer draws at each level.
RenderQuality renderQuality(GraphicsQuality q);

// The settings of the running game. The app installs the file's settings at
// start-up; until then every lookup returns its fallback.
Settings& settings();
void setSettings(Settings s);

}  // namespace fo::services
