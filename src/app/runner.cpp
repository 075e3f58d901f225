/*
 * Turns parsed options into one process run and its exit code. run() leaves early for content
 * validation; otherwise it takes over a replay's start values, seeds the random generator and sets
 * the store before it builds the PlatformStack that the rest works on. The first scene is then
 * loaded, and either the bot plays a level or runFrames() steps the engine until a quit or the end
 * of its budget. The probe, hash printer and recorder are optional helpers attached to the same
 * stack.
 */
#include "app/runner.h"

#include <chrono>
#include <optional>
#include <cstdio>
#include <string>

#include "app/input_file.h"
#include "app/modules.h"
#include "app/platform_stack.h"
#include "app/quality_probe.h"
#include "app/state_hash.h"
#include "game/enemies/level_scene_check.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/start_level.h"
#include "platform/app/quit.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/store/current_store.h"
#include "platform/store/sqlite_store.h"
#include "tools/bot/bot.h"

namespace fo::app {
namespace {
// The step of a headless frame, also used to turn a frame count into the bot's time limit.
constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

int validate(const Options& o) {
  const auto errors = checkContent(o.contentDir);
  for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
  std::printf("content: %zu error(s)\n", errors.size());
  return errors.empty() ? 0 : 1;
}

// A scene file wins over a level, and a level over a build index. With both a level and the bot,
// no scene is loaded here and the empty list means only that the build list was read; runBot()
// enters the level.
std::vector<LoadError> loadFirstScene(Engine& engine, const Options& o) {
  if (o.sceneFile) return engine.scenes().loadSceneFileNow(*o.sceneFile);
  std::vector<LoadError> errors = engine.scenes().loadBuildList();
  if (!errors.empty()) return errors;
  if (o.level && o.bot) return {};  // the bot walks in through the menu
  if (o.level) {
    // Straight into a level, as the gun shop's start would hand it over.
    if (game::startLevel(engine, o.mode.value_or(1), *o.level, /*now=*/true) < 0)
      return {{engine.scenes().contentDir() + "/scenes/build.json", "/scenes",
               "no scene for level " + std::to_string(*o.level)}};
    // A result of zero or more says only that the level has a scene; what went wrong while loading
    // it is read here.
    return engine.scenes().lastLoadErrors();
  }
  return engine.scenes().loadSceneNow(o.scene.value_or(0));
}

// The autoplay bot picks the mode and level in the menu (straight in when
// the save has not opened the level yet), plays it and prints how it went.
int runBot(PlatformStack& stack, const Options& o) {
  if (o.level) {
    std::string lockedAt;
    if (!bot::startFromMenu(stack.engine, o.mode.value_or(1), *o.level, kHeadlessFrameTime, &lockedAt)) {
      std::printf("bot: %s cannot be tapped in this save; starting level %d straight\n", lockedAt.c_str(),
                  *o.level);
      // Only reached when the menu route failed, so a level without a scene ends the run here.
      if (game::startLevel(stack.engine, o.mode.value_or(1), *o.level, /*now=*/true) < 0) return 1;
    }
    // A level whose scene does not load would leave the bot in an empty world.
    if (const auto& errors = stack.engine.scenes().lastLoadErrors(); !errors.empty()) {
      for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
      return 1;
    }
  }
  bot::Options b;
  b.input = &stack.input;
  if (o.botTrace) b.trace = stderr;
  b.standStill = o.botStandStill;
  // The bot's limit is in seconds: 1800 frames become 30 seconds.
  if (o.frames) b.maxSeconds = static_cast<float>(*o.frames) * kHeadlessFrameTime;
  const bot::Outcome r = bot::playLevel(stack.engine, b);
  for (const std::string& e : r.stuckEnemies) std::printf("bot: stuck enemy %s\n", e.c_str());
  std::printf("bot: mode=%d level=%d outcome=%s time=%.1fs kills=%d cash=%d still=%.1fs stuck_enemies=%zu\n",
              o.mode.value_or(1), o.level.value_or(1), r.win ? "win" : r.fail ? "died" : r.stuck ? "stuck" : "timeout",
              r.seconds, r.kills, r.cash, r.longestStill, r.stuckEnemies.size());
  // Dying counts as a finished level and exits 0 like a win; being stuck or running out of time
  // exits 1.
  return r.win || r.fail ? 0 : 1;
}

// Steps at real time until the window closes or the frame budget is spent;
// a replay steps through its recorded frames instead, feeding their input.
int runFrames(PlatformStack& stack, const Options& o, InputRecorder* recorder, const InputRecording* replay) {
  using Clock = std::chrono::steady_clock;
  // A negative budget means no limit. Without a frame count a headless run stops after 600 frames,
  // which is 10 seconds of steps, since it has no window to close.
  int budget = o.frames.value_or(stack.headless() ? 600 : -1);
  // The recording's length replaces any frame count given, which also keeps the index into its
  // frames in range.
  if (replay) budget = static_cast<int>(replay->frames.size());
  auto last = Clock::now();
  int frames = 0;
  while (budget < 0 || frames < budget) {
    // Checked before the engine steps, so the pass that sees the quit is not counted as a frame.
    if (!stack.pumpEvents() || services::quitRequested()) break;
    float dt = kHeadlessFrameTime;
    if (replay) {
      const InputRecording::Frame& f = replay->frames[static_cast<size_t>(frames)];
      for (const InputEvent& e : f.events) stack.input.feed(e);
      // The recorded step is used instead of measured time, so the engine advances by the same
      // amounts as when it was recorded.
      dt = f.realDelta;
    } else if (!stack.headless()) {
      const auto now = Clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    // The recorder gets the same dt that the engine is about to step by.
    if (recorder) recorder->beginFrame(dt);
    stack.engine.frame(dt);
    ++frames;
  }
  return frames;
}
}  // namespace

std::vector<LoadError> checkContent(const std::string& contentDir) {
  std::vector<LoadError> errors = validateContent(contentDir);
  for (LoadError& e : game::checkLevelScenes(contentDir)) errors.push_back(std::move(e));
  return errors;
}

int run(const Options& given) {
  // Must come before validation too: checkContent() needs the components registered.
  registerAllComponents();
  if (given.validate) return validate(given);

  // A replay starts where its recording started, headless.
  Options o = given;
  std::optional<InputRecording> replay;
  if (o.replay) {
    std::string error;
    replay = readRecording(*o.replay, error);
    if (!replay) {
      std::fprintf(stderr, "fieldops: --replay %s\n", error.c_str());
      return 2;
    }
    // These replace whatever the command line gave. Headless means there is no window to poll, so
    // the recording is the only source of input events in runFrames().
    o.seed = replay->start.seed;
    o.mode = replay->start.mode;
    o.level = replay->start.level;
    o.scene = replay->start.scene;
    o.headless = true;
  }

  // Seeded before the stack and the first scene are made, so random numbers drawn while they are
  // set up follow from the seed as well.
  random().seed(o.seed);
  setStore(SqliteStore::openDefault(o.saveDir, [](std::string_view m) { log::warn(m); }));
  PlatformStack stack(o);
  if (stack.headless()) log::setQuiet(true);

  // With 5 scenes, index 5 is refused and the message names 0 to 4. If the build list itself fails
  // to load, this check is passed over and loadFirstScene() reports the errors with exit code 1.
  if (o.scene && !o.sceneFile && stack.engine.scenes().loadBuildList().empty() &&
      *o.scene >= stack.engine.scenes().sceneCount()) {
    // Exit 2 like every other bad command-line value.
    std::fprintf(stderr, "fieldops: --scene %d: the build list has scenes 0 to %d\n", *o.scene,
                 stack.engine.scenes().sceneCount() - 1);
    return 2;
  }
  const std::vector<LoadError> errors = loadFirstScene(stack.engine, o);
  for (const LoadError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
  if (!errors.empty()) return 1;

  // The probe and the hash printer are declared after the stack so that they are destroyed before
  // it: their destructors remove them from its engine.
  std::optional<QualityProbe> probe;
  if (!stack.headless() && !services::settings().has("graphics.quality"))
    probe.emplace(stack.engine, [] { return game::gamecontroller::instance.get() != nullptr; });
  std::optional<StateHashPrinter> hashes;
  if (o.hashEvery) hashes.emplace(stack.engine, *o.hashEvery);
  if (o.bot) {
    const int status = runBot(stack, o);
    if (hashes) hashes->finish();
    return status;
  }
  std::optional<InputRecorder> recorder;
  if (o.record) {
    // The start values are the ones a replay puts back at the top of run(), so the two lists must
    // stay in step.
    recorder.emplace(stack.engine, stack.input, *o.record, InputRecording::Start{o.seed, o.mode, o.level, o.scene});
    if (!recorder->ok()) {
      std::fprintf(stderr, "fieldops: --record %s: cannot create the file\n", o.record->c_str());
      return 2;
    }
  }
  const int frames = runFrames(stack, o, recorder ? &*recorder : nullptr, replay ? &*replay : nullptr);
  if (hashes) hashes->finish();
  if (o.screenshot && !stack.renderer->writeScreenshot(*o.screenshot)) return 1;
  std::printf("frames=%d game_time=%.2f objects=%zu scene=%s\n", frames, stack.engine.time().gameTime,
              stack.engine.objectCount(), stack.engine.scenes().currentName().c_str());
  return 0;
}

}  // namespace fo::app
