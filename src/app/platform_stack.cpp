#include "app/platform_stack.h"

#include "game/menus/player_settings.h"
#include "game/props/share_service.h"
#include "platform/app/paths.h"
#include "platform/app/settings.h"
#include "platform/app/settings_file.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/ground.h"
#include "platform/physics/static_geometry.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_ad_sdk.h"

namespace fo::app {

namespace {
Window* g_displayWindow = nullptr;  // the window the player's display settings change
Renderer* g_displayRenderer = nullptr;  // the renderer whose 3D view the quality setting sizes
game::PlayerSettings g_shownDisplay;  // the display values the window was last given
}  // namespace

PlatformStack::PlatformStack(const Options& o) {
  engine.scenes().setContentDir(o.contentDir);
  // Settings beside the save: network override, ad SDK key and units. The
  // key and units are checked for form; a bad one is named, never printed.
  // A damaged file is kept aside and every setting starts at its default.
  std::vector<std::string> settingErrors;
  services::setSettingsFile(services::saveFile(o.saveDir, services::Settings::kFileName));
  services::setSettings(services::loadSettingsFile(services::settingsFile(), settingErrors));
  sdk::setAdConfig(sdk::readAdConfig(services::settings(), settingErrors));
  for (const std::string& e : settingErrors) log::warn(e);
  game::PlayerSettings& player = game::PlayerSettings::current();
  player = game::PlayerSettings::read(services::settings());
  if (!o.headless) {
    // The player's display settings, unless the command line asks otherwise.
    WindowOptions w;
    const bool sizeGiven = o.width != Options{}.width || o.height != Options{}.height;
    w.width = sizeGiven ? o.width : player.width;
    w.height = sizeGiven ? o.height : player.height;
    w.fullscreen = o.fullscreen || player.fullscreen;
    w.vsync = o.vsync && player.vsync;
    window = Window::create(w);  // nullptr (warned once) with no display
  }
  if (window) ui.setScreenSize(window->width(), window->height());
  nav.geometrySource = [](Engine& e) { return collectStaticGeometry(e); };
  // The mesh's surface lies up to a voxel off the terrain: agents stand on
  // the ground their colliders would meet.
  nav.groundSource = [this](Vec3 at, const NavAgent& agent) {
    return groundHeight(physics, at, nav.settings.cellHeight * 2.5f, &agent.object());
  };
  for (const LoadError& e : input.loadBindings(o.contentDir + "/input/bindings.json"))
    log::error(e.text());
  player.apply(&input);
  player.applyBindings(engine, input);
  // The settings screen's display changes reach the window from now on; the
  // window was made from the same settings (or the command line's size).
  // Only what the player changes there is passed on.
  if (window) {
    g_displayWindow = window.get();
    g_shownDisplay = player;
    game::PlayerSettings::applyDisplay = [](const game::PlayerSettings& p) {
      Window* w = g_displayWindow;
      game::PlayerSettings& was = g_shownDisplay;
      if (!w) return;
      if (p.fullscreen != was.fullscreen && w->isFullscreen() != p.fullscreen) w->toggleFullscreen();
      if (p.width != was.width || p.height != was.height) w->setSize(p.width, p.height);
      if (p.vsync != was.vsync) w->setVsync(p.vsync);
      if (p.quality != was.quality && g_displayRenderer) {
        RenderQuality::current = services::renderQuality(static_cast<services::GraphicsQuality>(p.quality));
        g_displayRenderer->setQuality(RenderQuality::current);
      }
      was = p;
    };
  }

  AudioOptions a;
  a.backend = headless() ? AudioBackendKind::Null : AudioBackendKind::Device;
  audio = std::make_unique<AudioSystem>(a);
  engine.addSystem(audio.get(), 100);
  RenderQuality::current = services::renderQuality(services::graphicsQuality(services::settings()));
  renderer = createRenderer(engine, window.get());
  renderer->setQuality(RenderQuality::current);
  if (window) g_displayRenderer = renderer.get();
  engine.addSystem(renderer.get(), kRenderOrder);
  if (window) {
    mouseMode = std::make_unique<MouseMode>(engine, window.get());
    fullscreenKeys = std::make_unique<FullscreenKeys>(engine, *window);
    // The desktop's share sheet: the text goes to the clipboard, and the
    // share buttons show their confirmation.
    game::share::setSharer([w = window.get()](const game::share::Request& r) {
      log::info("shared: ", r.text);
      return w->setClipboardText(r.text);
    });
  }

  sdk::setAds(std::make_unique<sdk::LocalAdSdk>(engine, sdk::LocalAdOptions::fromSettings(services::settings())));
  sdk::analytics().setFile(services::saveFile(o.saveDir, "analytics.log"));
}

PlatformStack::~PlatformStack() {
  // The scene's components go while every system still exists.
  engine.destroySceneObjects();
  if (g_displayWindow == window.get()) {
    g_displayWindow = nullptr;
    g_displayRenderer = nullptr;
    game::PlayerSettings::applyDisplay = nullptr;
  }
  sdk::setAds(nullptr);
  RenderQuality::current = {};
  mouseMode.reset();
  fullscreenKeys.reset();
  game::share::setSharer({});
  engine.removeSystem(renderer.get());
  engine.removeSystem(audio.get());
}

bool PlatformStack::pumpEvents() {
  if (!window) return true;
  bool open = true;
  window->pollEvents([&](const InputEvent& e) { open = dispatch(e) && open; });
  if (const InputSystem::Rumble r = input.takeRumble(); r.seconds > 0) window->rumble(r.strength, r.seconds);
  return open;
}

bool PlatformStack::dispatch(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::Quit: input.feed(e); return false;
    case InputEventKind::WindowResized: ui.setScreenSize(static_cast<int>(e.x), static_cast<int>(e.y)); break;
    case InputEventKind::FocusGained: engine.notifyFocus(true); break;
    case InputEventKind::FocusLost: engine.notifyFocus(false); break;
    case InputEventKind::AppPaused: engine.notifyPause(true); break;
    case InputEventKind::AppResumed: engine.notifyPause(false); break;
    default: break;
  }
  input.feed(e);
  return true;
}

}  // namespace fo::app
