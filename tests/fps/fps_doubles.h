#pragma once
// Stand-ins for the game's side of the package hooks, and a fixed-step
// frame helper.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/type_info.h"
#include "platform/fps/fps_hooks.h"

namespace fo::test {

constexpr float kDt = 1.0f / 60.0f;

inline void seconds(Engine& e, float s, float dt = kDt) {
  for (int i = 0, n = static_cast<int>(s / dt + 0.5f); i < n; ++i) e.frame(dt);
}

// A gun that counts its selections.
class GunDouble : public Component, public GunHooks {
 public:
  bool sniper = false;
  GunSight values;
  int bulletsNumberCalls = 0;
  void SetBulletsNumber() override { ++bulletsNumberCalls; }
  bool isSniperGun() const override { return sniper; }
  GunSight sight() const override { return values; }
  static void describe(TypeBuilder<GunDouble>& t) { t.name("GunDouble"); }
};

// A scope overlay and a level that record what they were told.
class OverlayDouble : public Component, public ZoomOverlay, public LevelFailSink {
 public:
  std::vector<bool> sniperCalls;
  int started = 0, ended = 0, kills = 0;
  void aimingStarted() override { ++started; }
  void aimingEnded() override { ++ended; }
  void setSniper(bool s) override { sniperCalls.push_back(s); }
  void playerKilled() override { ++kills; }
  static void describe(TypeBuilder<OverlayDouble>& t) { t.name("OverlayDouble"); }
};

}  // namespace fo::test
