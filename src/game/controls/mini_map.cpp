/*
 * Late in the frame this puts the map camera above the object, fits its viewport to the HUD frame
 * and then lays the enemy dots over the picture. The order matters: the dots are projected on the
 * axes the camera has just been given and with the aspect that fitToFrame() stored. The list of
 * enemies is renewed only every `rescan` seconds, but their positions and deaths are read each
 * time. Dots are pooled, made on demand and hidden when not needed.
 */
#include "game/controls/mini_map.h"

#include <algorithm>
#include <cmath>

#include "game/weapons/enemy_hit_target.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace game {

void MiniMap::describe(fo::TypeBuilder<MiniMap>& t) {
  t.name("MiniMap")
      .field("mapCamera", &MiniMap::mapCamera, fo::Required)
      .field("frame", &MiniMap::frame, fo::Required)
      .field("heading", &MiniMap::heading)
      .field("radius", &MiniMap::radius)
      .field("height", &MiniMap::height)
      .field("enemyColor", &MiniMap::enemyColor)
      .field("dotSize", &MiniMap::dotSize)
      .field("rescan", &MiniMap::rescan);
}

void MiniMap::onDisable() {
  // onLateTick() is what otherwise turns the camera off, so it must be done here when the ticks
  // stop.
  if (fo::Camera* cam = mapCamera.get()) cam->setEnabled(false);
}

void MiniMap::onLateTick() {
  fo::Camera* cam = mapCamera.get();
  const fo::UiRect* box = frame.get();
  if (!cam || !box) return;
  const bool shown = box->object().activeInHierarchy();
  if (cam->enabled() != shown) cam->setEnabled(shown);
  if (!shown) return;
  placeCamera();
  fitToFrame();
  placeDots();
}

void MiniMap::placeCamera() {
  fo::Camera& cam = *mapCamera;
  const fo::Vec3 centre = transform().position();
  fo::Vec3 up = fo::math::kForward;  // north
  if (const fo::Object* h = heading.get()) {
    const fo::Vec3 f = h->transform().forward();
    // Only the flat part of the heading counts; when it points almost straight up or down there is
    // nothing to normalise, and north stays up.
    if (f.x * f.x + f.z * f.z > 1e-6f) up = glm::normalize(fo::Vec3(f.x, 0, f.z));
  }
  fo::Transform& tr = cam.transform();
  tr.setPosition(centre + fo::Vec3(0, height, 0));
  // The player turns now and then; the look down is worked out again only then.
  if (up != lookUp_) {
    lookUp_ = up;
    lookDown_ = fo::math::lookRotation({0, -1, 0}, up);
  }
  tr.setRotation(lookDown_);
  cam.orthographic = true;
  cam.orthographicSize = std::max(radius, 1.0f);
  cam.nearClip = 1;
  cam.farClip = height + 200;  // down to the deepest valley
}

void MiniMap::fitToFrame() {
  // The layout of the last frame drawn: the map lags its rectangle by one
  // frame when the HUD is rearranged, which nobody sees.
  const fo::ui::DrawList& list = fo::ui::currentDrawList(engine());
  if (list.screenWidth <= 0 || list.screenHeight <= 0) return;
  const fo::ui::ScreenRect r = frame->rect();
  const float w = static_cast<float>(list.screenWidth), h = static_cast<float>(list.screenHeight);
  // The rectangle counts y from the top and the viewport from the bottom: on a screen 1000 high, y
  // 100 and height 200 give 1 - 300/1000 = 0.7.
  mapCamera->rect = {r.x / w, 1 - (r.y + r.h) / h, r.w / w, r.h / h};
  if (r.w > 0 && r.h > 0) aspect_ = r.w / r.h;
}

void MiniMap::placeDots() {
  fo::Engine& e = engine();
  // scannedAt_ starts far in the past, so the first pass scans at once.
  if (e.time().realTime - scannedAt_ >= rescan) {
    scannedAt_ = e.time().realTime;
    enemies_.clear();
    for (EnemyHitTarget* t : EnemyHitTarget::made()) {
      // The cast reaches the component side of the enemy, which knows its engine and object;
      // enemies of another engine are left out.
      auto* c = dynamic_cast<fo::Component*>(t);
      if (c && !c->destroyed() && &c->engine() == &e && c->object().activeInHierarchy())
        enemies_.push_back({c, t});
    }
  }
  const fo::Transform& view = mapCamera->transform();
  const fo::Vec3 right = view.right(), up = view.up();
  const fo::Vec3 centre = transform().position();
  const float halfH = std::max(radius, 1.0f);
  const float halfW = halfH * aspect_;

  size_t used = 0;
  for (const Seen& seen : enemies_) {
    const fo::Component* c = seen.component.get();
    // The reference is tested before `target` is touched, because that raw pointer is no longer
    // valid once the enemy is gone.
    if (!c || c->destroyed() || seen.target->hitTargetDead() || !c->object().activeInHierarchy()) continue;
    const fo::Object* o = &c->object();
    const fo::Vec3 d = o->transform().position() - centre;
    // With radius 40 and aspect 1.5, halfW is 60: an enemy 30 to the right gets u = 0.5 and,
    // below, an anchor x of 0.75.
    const float u = glm::dot(d, right) / halfW, v = glm::dot(d, up) / halfH;
    if (std::abs(u) > 1 || std::abs(v) > 1) continue;  // beyond the map's edge
    fo::UiRect& marker = dot(used++);
    const fo::Vec2 at{0.5f + u * 0.5f, 0.5f + v * 0.5f};
    marker.setAnchors(at, at);
    marker.object().setActive(true);
  }
  for (size_t i = used; i < dots_.size(); ++i)
    if (fo::UiRect* r = dots_[i].get()) r->object().setActive(false);
}

// Returns the dot of slot i, making it if the slot is new or its object is gone. Slots must be
// asked for in order from 0: a new one is then just past the end, where emplace_back puts it.
fo::UiRect& MiniMap::dot(size_t i) {
  if (i < dots_.size())
    if (fo::UiRect* r = dots_[i].get()) return *r;
  fo::Object& o = engine().createObject("EnemyDot", &frame->object());
  auto& rect = o.addComponent<fo::UiRect>();
  rect.setSize({dotSize, dotSize});
  auto& image = o.addComponent<fo::Image>();
  image.setColor(enemyColor);
  image.setShape(fo::ui::Shape::Circle);
  image.raycastTarget = false;
  if (i < dots_.size()) dots_[i] = &rect;
  else dots_.emplace_back(&rect);
  return rect;
}

}  // namespace game
