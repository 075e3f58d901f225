#pragma once
// Small pieces for animation tests: clips written as JSON text, a rig with
// two legs, a component that records the hooks clips call, and a log catcher.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/type_info.h"
#include "support/log_catcher.h"

namespace fo::test {

// A clip from JSON text; fails the test when the text is not a valid clip.
inline ClipPtr clipFrom(const std::string& json) {
  auto doc = DataDoc::parse(json, "inline");
  EXPECT_TRUE(doc->ok()) << doc->error();
  ClipPtr clip = parseClip(doc->root(), [](const DataView& at, const std::string& reason) {
    ADD_FAILURE() << at.path() << ": " << reason;
  });
  EXPECT_NE(clip, nullptr);
  return clip;
}

// A clip of length 1 moving the object's x from `from` to `to`, with hooks
// "Mark" at the given times (argument: the hook's place in the list).
inline ClipPtr slide(const std::string& name, float from, float to, const std::string& wrap = "once",
                     const std::vector<float>& marks = {}) {
  std::string events;
  for (size_t i = 0; i < marks.size(); ++i)
    events += (i ? "," : "") + std::string("{\"time\": ") + std::to_string(marks[i]) +
              ", \"op\": \"Mark\", \"arg\": " + std::to_string(i) + "}";
  return clipFrom("{\"name\": \"" + name + "\", \"length\": 1, \"wrap\": \"" + wrap +
                  "\", \"tracks\": [{\"property\": \"position\", \"keys\": [[0, " + std::to_string(from) +
                  ", 0, 0], [1, " + std::to_string(to) + ", 0, 0]]}], \"events\": [" + events + "]}");
}

// Records the hooks that clip events call on its object.
class Hooks : public Component {
 public:
  std::vector<int> marks;
  int steps = 0;
  static void describe(TypeBuilder<Hooks>& t) { t.name("AnimHooks").op("Mark", &Hooks::Mark).op("Step", &Hooks::Step); }
  void Mark(int i) { marks.push_back(i); }
  void Step() { ++steps; }
};


// A fresh folder under the system's temporary one, removed afterwards.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path((std::filesystem::temp_directory_path() / ("fo_anim_" + name + "_" + std::to_string(::getpid()))).string()) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path + "/anims");
  }
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::string write(const std::string& relative, const std::string& text) const {
    const std::string file = path + "/" + relative;
    std::ofstream(file) << text;
    return file;
  }
  std::string path;
};

inline void stepFrames(Engine& e, int frames, float dt = 1.0f / 60.0f) {
  for (int i = 0; i < frames; ++i) e.frame(dt);
}

}  // namespace fo::test
