#include "app/runner.h"

#include <cstdio>

#include "app/modules.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"
#include "platform/store/sqlite_store.h"

namespace fo::app {
namespace {
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int validate(const Options& o) {
  const auto errors = validateContent(o.contentDir);
  for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
  std::printf("content: %zu error(s)\n", errors.size());
  return errors.empty() ? 0 : 1;
}
}  // namespace

int run(const Options& o) {
  registerAllComponents();
  if (o.validate) return validate(o);

  Engine engine;
  random().seed(o.seed);
  engine.scenes().setContentDir(o.contentDir);
  setStore(SqliteStore::openDefault(o.saveDir, [](std::string_view m) { log::warn(m); }));

  std::vector<LoadError> errors;
  if (o.sceneFile) {
    errors = engine.scenes().loadSceneFileNow(*o.sceneFile);
  } else {
    auto listErrors = engine.scenes().loadBuildList();
    errors.insert(errors.end(), listErrors.begin(), listErrors.end());
    if (listErrors.empty()) {
      auto sceneErrors = engine.scenes().loadSceneNow(o.scene.value_or(0));
      errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
    }
  }
  for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
  if (!errors.empty()) return 1;

  const int frames = o.frames.value_or(600);
  for (int i = 0; i < frames; ++i) engine.frame(kHeadlessFrameTime);
  std::printf("frames=%d game_time=%.2f objects=%zu scene=%s\n", frames,
              engine.time().gameTime, engine.objectCount(), engine.scenes().currentName().c_str());
  return 0;
}

}  // namespace fo::app
