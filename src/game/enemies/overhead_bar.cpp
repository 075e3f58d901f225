#include "game/enemies/overhead_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace game {

void OverheadBar::describe(fo::TypeBuilder<OverheadBar>& t) {
  t.name("OverheadBar")
      .field("target", &OverheadBar::target, fo::Required)
      .field("rect", &OverheadBar::rect, fo::Required)
      .field("height", &OverheadBar::height)
      .field("range", &OverheadBar::range);
}

// After the frame's movement, so the bar is where the enemy and the camera
// ended up.
void OverheadBar::onLateTick() {
  fo::UiRect* r = rect.get();
  fo::Object* over = target.get();
  if (!r || !over) return;
  const fo::Camera* cam = fo::Camera::main(engine());
  bool shown = false;
  if (cam) {
    const fo::UiSystem* ui = fo::UiSystem::of(engine());
    const float aspect = ui ? static_cast<float>(ui->screenWidth()) / static_cast<float>(std::max(ui->screenHeight(), 1))
                            : 16.0f / 9.0f;
    const fo::Vec3 at = over->transform().position() + fo::Vec3(0, height, 0);
    const fo::Vec4 clip = cam->projection(aspect) * cam->view() * fo::Vec4(at, 1);
    if (clip.w > cam->nearClip && clip.w <= range) {
      const fo::Vec2 ndc = fo::Vec2(clip) / clip.w;
      shown = std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1;
      // Anchored at the point as a fraction of the window, so the bar's
      // place needs no window size.
      if (shown) r->setAnchors((ndc + 1.0f) * 0.5f, (ndc + 1.0f) * 0.5f);
    }
  }
  if (r->object().activeSelf() != shown) r->object().setActive(shown);
}

}  // namespace game
