/*
 * Parses the command line in two passes. The loop walks the arguments left to right, storing each
 * option and consuming its value, and stops at the first unknown name or unreadable value. The
 * checks after it then test ranges and combinations, which is why options can come in any order.
 * Every failure fills the error text and returns an empty optional. A repeated option overwrites
 * the earlier one.
 */
#include "app/options.h"

#include <charconv>

#include "game/flow/level_catalogue.h"

namespace fo::app {
namespace {
// Empty when `s` is a whole number that fits `out`, else why not.
template <class T>
std::string parseNumber(const std::string& s, T& out) {
  const auto* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // Out of range is reported only if the digits reach the end of the text: for an int,
  // "99999999999" is out of range, but "99999999999x" is not a number. Empty text, a leading space
  // or a plus sign also count as not a number.
  if (ec == std::errc::result_out_of_range && p == end) return "out of range";
  return ec == std::errc() && p == end ? "" : "not a number";
}
}  // namespace

const char* usage() {
  return "usage: fieldops [--headless] [--frames N] [--seed S] [--scene K | --scene-file FILE]\n"
         "                [--mode M --level L] [--bot [--bot-trace] [--bot-stand-still]]\n"
         "                [--save-dir DIR] [--content DIR]\n"
         "                [--screenshot FILE] [--fullscreen] [--no-vsync] [--width W --height H]\n"
         "                [--hash-every N] [--record FILE | --replay FILE] [--validate] [--help]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  o.contentDir = FO_CONTENT_DIR;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--record --bot" records to a file named
    // "--bot" and the bot stays off. Advancing i here keeps the loop from reading the value as an
    // option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    // The reference a still names the option after value() has moved i on, so the message shows
    // both: "--frames: not a number: abc".
    auto number = [&](auto& out) {
      std::string v;
      if (!value(v)) return false;
      if (const std::string why = parseNumber(v, out); !why.empty()) {
        error = a + ": " + why + ": " + v;
        return false;
      }
      return true;
    };
    std::string s;
    // Optional fields are filled through these temporaries, and only after the read succeeds, so
    // an option that was not given stays unset.
    int n = 0;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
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
    else if (a == "--hash-every") { if (!number(n)) return {}; o.hashEvery = n; }
    else if (a == "--record") { if (!value(s)) return {}; o.record = s; }
    else if (a == "--replay") { if (!value(s)) return {}; o.replay = s; }
    else if (a == "--screenshot") { if (!value(s)) return {}; o.screenshot = s; }
    else {
      error = "unknown option " + a;
      return {};
    }
  }
  // Help skips the checks below, so "--help --frames -1" still shows the usage; an unknown option
  // has already failed in the loop.
  if (o.help) return o;
  // A minus sign parses as a valid int, so negative values get this far and are refused here.
  if (o.frames && *o.frames < 0) {
    error = "--frames must be 0 or more";
    return {};
  }
  if (o.mode && (*o.mode < 1 || *o.mode > 3)) {
    error = "--mode must be 1 (easy), 2 (challenge) or 3 (zombie)";
    return {};
  }
  if (o.level && (*o.level < 1 || *o.level > game::levels::kLastRoutedLevel)) {
    error = "--level must be 1 to " + std::to_string(game::levels::kLastRoutedLevel);
    return {};
  }
  if (o.scene && *o.scene < 0) {
    error = "--scene must be a build index, 0 or more";
    return {};
  }
  // Width and height have no unset state, so their defaults pass through this test too.
  if (o.width <= 0 || o.height <= 0) {
    error = "--width and --height must be 1 or more";
    return {};
  }
  if (o.saveDir && o.saveDir->empty()) {
    error = "--save-dir needs a folder, not an empty name";
    return {};
  }
  if (o.hashEvery && *o.hashEvery < 1) {
    error = "--hash-every must be 1 or more";
    return {};
  }
  if (o.record && o.replay) {
    error = "--record and --replay cannot be used together";
    return {};
  }
  if ((o.record || o.replay) && o.bot) {
    // The bot presses the on-screen buttons' operations directly, past the
    // input system, so an input file would not hold what it did.
    error = "--record and --replay take the input system's events; the bot's button presses bypass it";
    return {};
  }
  return o;
}

}  // namespace fo::app
