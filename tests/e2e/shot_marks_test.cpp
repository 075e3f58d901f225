// What the player's shots leave in a shipped level, fired with the mouse:
// a tracer from the muzzle, sparks or splinters on a wall or rock and dust
// on the ground, bullet holes that lie on the surface struck, and spent
// casings that lie a few seconds and go.
#include <algorithm>
#include <string>

#include "e2e/aiming.h"
#include "e2e/game_fixture.h"
#include "game/controls/input_control.h"
#include "platform/engine/engine.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/tracer.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/scripted_input.h"
#include "platform/render/bullet_holes.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_rect.h"

namespace game::test {
namespace {

constexpr fo::Vec2 kScreenCentre{640, 360};
constexpr int kQuietLevel = 5;  // no soldier sees the ridge's start

struct Shooter : Game {
  explicit Shooter(int level = kQuietLevel, const std::string& settingsJson = "") : Game(1, {}, settingsJson) {
    start(1, level);
    seconds(2);  // past the first draw
    rack = InputControl::ins->weaponRack.get();
    look = engine().findByName("Player")->getComponent<fo::LookController>();
  }
  WeaponBehavior* held() {
    fo::Object* o = rack->weaponOrder[static_cast<size_t>(rack->currentWeapon)].get();
    return o ? o->getComponent<WeaponBehavior>() : nullptr;
  }
  // Through the on-screen switch button until a gun with a tracer is drawn.
  bool drawAFirearm() {
    for (int i = 0; i < 13 && !(held() && held()->tracerEffect); ++i) {
      const bool a = engine().findByName("Player/TouchControls/A")->activeInHierarchy();
      const std::string path = std::string("Player/TouchControls/") + (a ? "A" : "B") + "/NextGun";
      const fo::Vec2 at = engine().findByName(path)->getComponent<fo::UiRect>()->rect().center();
      const uint64_t f = engine().time().frameCount;
      script.atFrame(f + 1, fo::ScriptedInput::touchDown(5, at)).atFrame(f + 3, fo::ScriptedInput::touchUp(5, at));
      seconds(1.8f);
    }
    return held() && held()->tracerEffect;
  }
  fo::Camera& eye() { return *fo::Camera::main(engine()); }
  void aimAlong(fo::Vec3 way, float low = 0) {
    game::test::aimAlong(*look, held()->object(), way, low, [this](float t) { seconds(t); });
  }
  // Holds the left mouse button for `s` seconds, counting the frames a tracer
  // flies; `peakParticles` gets the most particles out in any of them.
  int fireFor(float s, size_t* peakParticles = nullptr) {
    const uint64_t f = engine().time().frameCount;
    script.atFrame(f + 1, fo::ScriptedInput::mouseDown(1, kScreenCentre));
    script.atFrame(f + 1 + static_cast<uint64_t>(s / kDt), fo::ScriptedInput::mouseUp(1, kScreenCentre));
    int streaks = 0;
    for (int i = 0; i < static_cast<int>(s / kDt) + 2; ++i) {
      seconds(kDt);
      if (!engine().findComponents<fo::Tracer>().empty()) ++streaks;
      if (!peakParticles) continue;
      size_t out = 0;
      for (const fo::ParticleSystem* p : engine().findComponents<fo::ParticleSystem>()) out += p->particles().size();
      *peakParticles = std::max(*peakParticles, out);
    }
    return streaks;
  }
  // Objects of that name anywhere in the scene.
  int count(const char* name) {
    int n = 0;
    std::vector<fo::Object*> stack(engine().roots().begin(), engine().roots().end());
    while (!stack.empty()) {
      fo::Object* o = stack.back();
      stack.pop_back();
      n += o->name() == name;
      for (fo::Object* c : o->children()) stack.push_back(c);
    }
    return n;
  }

  fo::ScriptedInput script{engine(), stack->input};
  fo::WeaponRack* rack = nullptr;
  fo::LookController* look = nullptr;
};

TEST(ShotMarks, AWallAndTheGroundTakeTracersSurfaceEffectsHolesAndCasings) {
  Shooter s;
  ASSERT_TRUE(s.drawAFirearm());
  fo::BulletHoles* holes = fo::BulletHoles::of(s.engine());
  ASSERT_NE(holes, nullptr) << "the player carries the level's bullet holes";

  // A wall or a rock: sparks or splinters, and holes facing the shooter.
  fo::Vec3 aim;
  const fo::Vec3 eyeAt = s.eye().transform().position();
  const fo::Collider* cover = hardCover(s.engine(), eyeAt, aim);
  ASSERT_NE(cover, nullptr) << "the ridge has hard cover in sight of the start";
  s.aimAlong(aim - s.eye().transform().position(), 3);
  EXPECT_GT(s.fireFor(0.8f), 0) << "a tracer flies from the muzzle";
  const char* effect = cover->surface == "Wood" ? "ImpactSplinters" : "ImpactSparks";
  EXPECT_GT(s.count(effect), 0) << cover->object().path() << " is " << cover->surface;
  ASSERT_FALSE(holes->holes().empty());
  const fo::BulletHole wall = holes->holes().back();
  EXPECT_LT(glm::dot(wall.normal, s.eye().transform().forward()), -0.2f) << "the hole faces back at the shooter";
  EXPECT_LT(glm::distance(wall.position, aim), 2.0f) << "the hole lies where the shots went";
  EXPECT_GT(s.count("GunShellMesh"), 0) << "casings are out";

  // The ground at the shooter's feet: dust, and holes lying flat.
  const size_t before = holes->holes().size();
  s.aimAlong({0, -1, 0.6f});
  s.fireFor(0.4f);
  EXPECT_GT(s.count("ImpactDust"), 0);
  ASSERT_GT(holes->holes().size(), before);
  EXPECT_GT(holes->holes().back().normal.y, 0.7f) << "ground holes lie flat";

  // Everything but the holes goes: tracers at once, effects and casings in seconds.
  s.seconds(0.5f);
  EXPECT_TRUE(s.engine().findComponents<fo::Tracer>().empty());
  s.seconds(static_cast<float>(s.held()->shellDuration) + 1);
  EXPECT_EQ(s.count("GunShellMesh"), 0) << "casings go after their time";
  EXPECT_EQ(s.count("ImpactDust") + s.count("ImpactSparks") + s.count("ImpactSplinters"), 0);
  EXPECT_GT(holes->holes().size(), before) << "holes stay";
}

// The crates the desert outpost sets by its start are wood: a shot on one
// splinters rather than raising dust.
TEST(ShotMarks, AShotOnAPlacedCrateSplintersIt) {
  constexpr int kDesertOutpost = 2;
  Shooter s(kDesertOutpost);
  ASSERT_TRUE(s.drawAFirearm());
  fo::Object* crate = s.engine().findByName("PushedCrateA");
  ASSERT_NE(crate, nullptr);
  s.aimAlong(crate->transform().position() - s.eye().transform().position());
  s.fireFor(0.2f);
  EXPECT_GT(s.count("ImpactSplinters"), 0);
}

// The same burst at the same wall, at the lowest and the highest graphics
// quality: the low one spawns fewer particles, draws fewer tracers and lets
// its casings go sooner.
TEST(ShotMarks, LowQualityThinsWhatTheSameShotsLeave) {
  struct Left {
    size_t particles = 0;
    int tracerFrames = 0;
    float casingSeconds = 0;
  };
  auto fire = [](const char* quality) {
    Shooter s(kQuietLevel, std::string(R"({"graphics": {"quality": ")") + quality + R"("}})");
    Left left;
    if (!s.drawAFirearm()) return left;
    fo::Vec3 aim;
    const fo::Collider* cover = hardCover(s.engine(), s.eye().transform().position(), aim);
    if (!cover) return left;
    s.aimAlong(aim - s.eye().transform().position(), 3);
    left.tracerFrames = s.fireFor(2.0f, &left.particles);
    for (float t = 0; s.count("GunShellMesh") > 0 && t < 10; t += 0.1f) {
      s.seconds(0.1f);
      left.casingSeconds += 0.1f;
    }
    return left;
  };
  const Left low = fire("low"), high = fire("high");
  ASSERT_GT(high.particles, 0u) << "the shots struck the cover";
  EXPECT_LT(low.particles, high.particles);
  EXPECT_LT(low.tracerFrames, high.tracerFrames);
  EXPECT_LT(low.casingSeconds, high.casingSeconds);
}

}  // namespace
}  // namespace game::test
