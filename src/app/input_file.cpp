/*
 * Writes and reads a line-based text log of input. The first line is the magic text and the second
 * holds the start fields; then each frame gives an "f" line with its time, followed by an "e" line
 * per event. The recorder relies on beginFrame() running before the engine's input phase calls
 * onInput(), because the reader attaches each event to the latest frame. Writer and reader must
 * change together, as the field order is fixed in both.
 */
#include "app/input_file.h"

#include <cinttypes>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fo::app {
namespace {

constexpr const char* kMagic = "fieldops-input 1";
// Upper bound for the kind number read from a file; a kind added after NamedAxis is rejected until
// this moves too.
constexpr int kLastKind = static_cast<int>(InputEventKind::NamedAxis);

// Floats as hexadecimal text: exact, so a replay sees the very same bits.
bool readFloat(std::istream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  // The whole word must be consumed: "0x1p-1" gives 0.5, while "0x1p-1z" fails.
  return end == word.c_str() + word.size();
}

void writeOptional(std::FILE* out, const char* name, const std::optional<int>& v) {
  if (v) std::fprintf(out, " %s=%d", name, *v);
}

}  // namespace

std::optional<InputRecording> readRecording(const std::string& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot open the file";
    return std::nullopt;
  }
  InputRecording r;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = file + ": line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  if (!std::getline(in, line) || line != kMagic) {
    ++number;
    return fail("not an input recording (expected \"" + std::string(kMagic) + "\")");
  }
  ++number;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "start") {
      std::string field;
      while (words >> field) {
        const auto eq = field.find('=');
        const std::string name = field.substr(0, eq);
        char* end = nullptr;
        const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
        const long long n = std::strtoll(value.c_str(), &end, 10);
        // Both "mode" and "mode=" leave the value empty and are refused here, as is trailing text
        // such as "mode=2x".
        if (value.empty() || end != value.c_str() + value.size()) return fail("bad start field " + name);
        if (name == "seed") r.start.seed = static_cast<uint64_t>(n);
        else if (name == "mode") r.start.mode = static_cast<int>(n);
        else if (name == "level") r.start.level = static_cast<int>(n);
        else if (name == "scene") r.start.scene = static_cast<int>(n);
        else return fail("unknown start field " + name);
      }
    } else if (tag == "f") {
      InputRecording::Frame f;
      if (!readFloat(words, f.realDelta) || f.realDelta < 0) return fail("expected a frame time");
      r.frames.push_back(std::move(f));
    } else if (tag == "e") {
      if (r.frames.empty()) return fail("an event before the first frame");
      int kind = -1;
      long long finger = 0;
      InputEvent e{};
      // The kind is range-checked before the cast below, so no number outside the enum's span
      // becomes an InputEventKind.
      if (!(words >> kind >> e.button >> finger) || kind < 0 || kind > kLastKind ||
          !readFloat(words, e.x) || !readFloat(words, e.y) || !readFloat(words, e.dx) || !readFloat(words, e.dy) ||
          !readFloat(words, e.value))
        return fail("expected an event: kind button finger x y dx dy value key");
      e.kind = static_cast<InputEventKind>(kind);
      e.finger = finger;
      std::getline(words >> std::ws, e.key);  // the rest of the line: key names hold spaces
      r.frames.back().events.push_back(std::move(e));
    } else if (!tag.empty()) {
      return fail("unknown line \"" + tag + "\"");
    }
  }
  return r;
}

InputRecorder::InputRecorder(Engine& engine, const InputSystem& input, const std::string& file,
                             const InputRecording::Start& start)
    : engine_(engine), input_(input), out_(std::fopen(file.c_str(), "w")) {
  // Without a file the recorder never joins the engine, so onInput() can use out_ unchecked;
  // beginFrame() is called from outside and has to test it.
  if (!out_) return;
  std::fprintf(out_, "%s\nstart seed=%" PRIu64, kMagic, start.seed);
  writeOptional(out_, "mode", start.mode);
  writeOptional(out_, "level", start.level);
  writeOptional(out_, "scene", start.scene);
  std::fputc('\n', out_);
  engine_.addSystem(this, kOrder);
}

InputRecorder::~InputRecorder() {
  if (!out_) return;
  engine_.removeSystem(this);
  std::fclose(out_);
}

void InputRecorder::beginFrame(float realDelta) {
  if (out_) std::fprintf(out_, "f %a\n", static_cast<double>(realDelta));
}

void InputRecorder::onInput() {
  for (const InputEvent& e : input_.frameEvents())
    std::fprintf(out_, "e %d %d %" PRId64 " %a %a %a %a %a %s\n", static_cast<int>(e.kind), e.button, e.finger,
                 static_cast<double>(e.x), static_cast<double>(e.y), static_cast<double>(e.dx),
                 static_cast<double>(e.dy), static_cast<double>(e.value), e.key.c_str());
  // Flushing once per frame hands the "f" line and its events to the system together.
  std::fflush(out_);
}

}  // namespace fo::app
