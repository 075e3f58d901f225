#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fo::app {

struct Options {
  bool help = false;                // print the usage and exit 0
  bool headless = false;
  std::optional<int> frames;        // stop after this many frames
  uint64_t seed = 1;
  std::optional<int> scene;         // build index to start in
  std::optional<std::string> sceneFile;
  std::string contentDir;           // defaults to the source tree's content/
  std::optional<std::string> saveDir;
  std::optional<std::string> screenshot;
  bool validate = false;            // check all content and exit
  bool fullscreen = false;
  bool vsync = true;                // asked of the driver; off to measure frame cost
  int width = 1280, height = 720;
  std::optional<int> mode, level;   // straight into a level
  bool bot = false;
  bool botTrace = false;            // the bot writes what it sees and does to stderr
  std::optional<int> hashEvery;     // print the world's state hash every N frames and at the end
  std::optional<std::string> record, replay;  // input file written or played back
  bool botStandStill = false;       // the bot does nothing: how long an idle player lives
};

// Parses argv; on a bad option returns nothing and writes why to `error`
// (the game exits 2 then).
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

}  // namespace fo::app
