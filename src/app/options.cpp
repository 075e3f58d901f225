#include "app/options.h"

#include <charconv>

namespace fo::app {
namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

const char* usage() {
  return "usage: fieldops [--headless] [--frames N] [--seed S] [--scene K | --scene-file FILE]\n"
         "                [--mode M --level L] [--bot [--bot-trace] [--bot-stand-still]]\n"
         "                [--save-dir DIR] [--content DIR]\n"
         "                [--screenshot FILE] [--fullscreen] [--no-vsync] [--width W --height H]\n"
         "                [--validate]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  o.contentDir = FO_CONTENT_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](auto& out) {
      std::string v;
      if (!value(v)) return false;
      if (!parseNumber(v, out)) {
        error = a + ": not a number: " + v;
        return false;
      }
      return true;
    };
    std::string s;
    int n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--validate") o.validate = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--no-vsync") o.vsync = false;
    else if (a == "--bot") o.bot = true;
    else if (a == "--bot-trace") o.botTrace = true;
    else if (a == "--bot-stand-still") o.botStandStill = true;
    else if (a == "--frames") { if (!number(n)) return {}; o.frames = n; }
    else if (a == "--seed") { if (!number(o.seed)) return {}; }
    else if (a == "--scene") { if (!number(n)) return {}; o.scene = n; }
    else if (a == "--mode") { if (!number(n)) return {}; o.mode = n; }
    else if (a == "--level") { if (!number(n)) return {}; o.level = n; }
    else if (a == "--width") { if (!number(o.width)) return {}; }
    else if (a == "--height") { if (!number(o.height)) return {}; }
    else if (a == "--scene-file") { if (!value(s)) return {}; o.sceneFile = s; }
    else if (a == "--content") { if (!value(o.contentDir)) return {}; }
    else if (a == "--save-dir") { if (!value(s)) return {}; o.saveDir = s; }
    else if (a == "--screenshot") { if (!value(s)) return {}; o.screenshot = s; }
    else {
      error = "unknown option " + a;
      return {};
    }
  }
  if (o.frames && *o.frames < 0) {
    error = "--frames must be 0 or more";
    return {};
  }
  if (o.mode && (*o.mode < 1 || *o.mode > 3)) {
    error = "--mode must be 1 (easy), 2 (challenge) or 3 (zombie)";
    return {};
  }
  if (o.level && *o.level < 1) {
    error = "--level must be 1 or more";
    return {};
  }
  return o;
}

}  // namespace fo::app
