#include "app/platform_stack.h"

#include "game/props/share_service.h"
#include "platform/app/paths.h"
#include "platform/app/settings.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/ground.h"
#include "platform/physics/static_geometry.h"
#include "platform/sdk/ad_config.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/local_ad_sdk.h"

namespace fo::app {

PlatformStack::PlatformStack(const Options& o) {
  engine.scenes().setContentDir(o.contentDir);
  // Settings beside the save: network override, ad SDK key and units. The
  // key and units are checked for form; a bad one is named, never printed.
  std::vector<std::string> settingErrors;
  services::setSettings(
      services::Settings::load(services::saveFile(o.saveDir, services::Settings::kFileName), settingErrors));
  sdk::setAdConfig(sdk::readAdConfig(services::settings(), settingErrors));
  for (const std::string& e : settingErrors) log::warn(e);
  if (!o.headless) {
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    w.fullscreen = o.fullscreen;
    w.vsync = o.vsync;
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

  AudioOptions a;
  a.backend = headless() ? AudioBackendKind::Null : AudioBackendKind::Device;
  audio = std::make_unique<AudioSystem>(a);
  engine.addSystem(audio.get(), 100);
  renderer = createRenderer(engine, window.get());
  renderer->setRenderScale(services::renderScale(services::graphicsQuality(services::settings())));
  engine.addSystem(renderer.get(), kRenderOrder);
  if (window) {
    mouseMode = std::make_unique<MouseMode>(engine, *window);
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
  sdk::setAds(nullptr);
  mouseMode.reset();
  game::share::setSharer({});
  engine.removeSystem(renderer.get());
  engine.removeSystem(audio.get());
}

bool PlatformStack::pumpEvents() {
  if (!window) return true;
  bool open = true;
  window->pollEvents([&](const InputEvent& e) {
    switch (e.kind) {
      case InputEventKind::Quit: open = false; break;
      case InputEventKind::WindowResized:
        ui.setScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
        break;
      case InputEventKind::FocusGained: engine.notifyFocus(true); break;
      case InputEventKind::FocusLost: engine.notifyFocus(false); break;
      default: break;
    }
    input.feed(e);
  });
  return open;
}

}  // namespace fo::app
