#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/static_geometry.h"
#include "platform/physics/terrain_collider.h"

namespace game::test {
namespace {

class Templates : public EnemiesTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A template soldier running its patrol round the origin, the player
  // beyond 25 m of every waypoint.
  fo::Object& patrollingSoldier() {
    level(3, 1, 2);
    player({0, 0, -45});
    marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
    waypoints({0, 0, 0}, "Waypoint");
    fo::Object* o = engine.instantiate(findTemplate("soldier_shooter"), {0, 0, 0}, fo::math::identity());
    EXPECT_NE(o, nullptr);
    return *o;
  }

  // Frames of `frames` on which the soldier's rig took a new pose.
  int posesTaken(const fo::Object& soldier, int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) n += stepAndPose(soldier);
    return n;
  }
  // Steps a frame; true when the clips moved a part of the rig.
  bool stepAndPose(const fo::Object& soldier) {
    const char* rig[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR", "Gun"};
    uint64_t before = 0;
    for (const char* name : rig) before = std::max(before, soldier.find(name)->transform().localStamp());
    engine.frame(kFrame);
    for (const char* name : rig)
      if (soldier.find(name)->transform().localStamp() > before) return true;
    return false;
  }

  // Steps `frames` frames; after each a ray across each limb's far end finds
  // that limb. Returns how many looks found a limb swung off its stance.
  int limbsHitWhereDrawn(fo::Object& o, int frames) {
    fo::PhysicsSystem& world = *fo::PhysicsSystem::of(engine);
    struct Limb {
      const char* name;
      float side;    // -1 left, 1 right: the ray comes from this side
      fo::Vec3 end;  // in the limb's space, near its far end
    };
    // The right arm is left out: the gun beside it takes a ray from that side.
    const Limb limbs[] = {{"LegL", -1, {0, -0.25f, 0}}, {"LegR", 1, {0, -0.25f, 0}}, {"ArmL", -1, {0, -0.22f, 0}}};
    int swung = 0;
    posesTaken_ = 0;
    for (int frame = 0; frame < frames; ++frame) {
      posesTaken_ += stepAndPose(o);
      world.syncTransforms();  // casts see the poses this frame's animation set
      for (const Limb& l : limbs) {
        const fo::Object* part = o.find(l.name);
        EXPECT_NE(part, nullptr) << l.name;
        if (!part) return swung;
        const fo::Vec3 end = part->transform().transformPoint(l.end);
        const fo::Vec3 side = o.transform().right() * l.side;
        fo::RayHit hit;
        EXPECT_TRUE(world.raycast(end + side * 2.0f, -side, hit, 4)) << l.name << " at frame " << frame;
        EXPECT_EQ(hit.object, part) << l.name << " at frame " << frame;
        // Further along the soldier's heading than the limb is thick.
        if (std::abs(glm::dot(end - part->transform().position(), o.transform().forward())) > 0.1f) ++swung;
      }
    }
    return swung;
  }
  int posesTaken_ = 0;  // by the last limbsHitWhereDrawn
};

TEST_P(Templates, PassTheContentValidator) {
  const std::string dir = std::string(FO_SOURCE_DIR) + "/content";
  for (const fo::LoadError& e : fo::validateFile(dir, dir + "/templates/" + GetParam() + ".json", true))
    ADD_FAILURE() << e.text();
}

INSTANTIATE_TEST_SUITE_P(Enemies, Templates,
                         ::testing::Values("soldier_base", "soldier", "soldier_clip_player", "soldier_standing",
                                           "soldier_shooter", "zombie", "zombie_brute", "creature",
                                           "enemy_bullet", "enemy_shell", "popup_body", "popup_legs", "drop_gold",
                                           "drop_cash", "drop_gun", "drop_health", "drop_ammo"));

TEST_F(Templates, ATemplateSoldierSeesFiresAndTurnsToARagdoll) {
  level(3, 1, 1);
  player({0, 0, 12});
  marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
  fo::Object* o = engine.instantiate(findTemplate("soldier_shooter"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  auto* ai = o->getComponent<EnemyAIManager>();
  ASSERT_NE(ai, nullptr);
  run(1);
  EXPECT_TRUE(ai->playerVisible());
  EXPECT_LT(ai->currentBullets, ai->totalBullet);
  EXPECT_EQ(o->getComponent<fo::Animator>()->currentState(), "StandingFire");
  ai->isHeadShot = true;
  ai->HealthManager();
  EXPECT_TRUE(ai->isDead);
  EXPECT_FALSE(o->find("Body")->getComponent<fo::RigidBody>()->isKinematic);
  EXPECT_NE(o->find("Gun")->getComponent<fo::RigidBody>(), nullptr);
}

// Alive, the template soldier is one kinematic body made of its hit
// colliders; a shot still finds the region it hit by the part's tag.
TEST_F(Templates, ALivingTemplateSoldierIsOneBodyWhoseHitsNameTheirRegion) {
  level(3, 1, 2);
  player({0, 0, 40});
  marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
  fo::Object* o = engine.instantiate(findTemplate("soldier_shooter"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  run(0.2f);
  fo::RigidBody* own = o->getComponent<fo::RigidBody>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isKinematic);
  int bodies = 0;
  for (fo::RigidBody* b : o->getComponentsInChildren<fo::RigidBody>()) bodies += b->isActiveAndEnabled() ? 1 : 0;
  EXPECT_EQ(bodies, 1);
  fo::PhysicsSystem& world = *fo::PhysicsSystem::of(engine);
  for (const char* part : {"Head", "Body", "LegL"}) {
    const fo::Object* bone = o->find(part);
    ASSERT_NE(bone, nullptr);
    const fo::Vec3 at = bone->transform().position();
    fo::RayHit hit;
    ASSERT_TRUE(world.raycast(at + fo::Vec3{0, 0, 5}, {0, 0, -1}, hit)) << part;
    EXPECT_EQ(hit.object, bone) << part;
    EXPECT_EQ(hit.object->tag, bone->tag);
    EXPECT_EQ(hit.rigidbody, own);
  }

  auto* ai = o->getComponent<EnemyAIManager>();
  ai->isHeadShot = true;
  ai->HealthManager();
  run(0.1f);
  EXPECT_FALSE(own->isActiveAndEnabled()) << "dead, the bones take over";
  for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
    const fo::RigidBody* b = o->find(part)->getComponent<fo::RigidBody>();
    EXPECT_TRUE(b->isActiveAndEnabled() && !b->isKinematic) << part;
  }
}

// Running its patrol, a template soldier swings its legs and arms; a ray
// across a limb's far end finds the limb there every frame, where a pose
// left at the rig's stance would be missed.
TEST_F(Templates, APatrollingTemplateSoldiersHitRegionsAreWhereItsStridePutsThem) {
  fo::Object& o = patrollingSoldier();
  EXPECT_GT(limbsHitWhereDrawn(o, 120), 30) << "the stride swings the limbs";
  EXPECT_EQ(o.getComponent<fo::Animator>()->currentState(), "RunAim");
}

// Far from the camera the soldier is posed every few frames; in between its
// hit regions stay with the pose drawn, so a ray still finds each limb there.
TEST_F(Templates, AFarTemplateSoldiersHitRegionsKeepThePoseDrawn) {
  fo::Object& o = patrollingSoldier();
  fo::Object& eye = marker("Eye", {-30, 2, -35});
  eye.addComponent<fo::Camera>();
  eye.transform().lookAt({0, 1, 0});
  eye.transform().rotate({0, 20, 0});  // the soldier off the crosshair, in view
  const fo::Transform& leg = o.find("LegL")->transform();
  const uint64_t before = leg.localStamp();
  EXPECT_GT(limbsHitWhereDrawn(o, 120), 30) << "the stride swings the limbs";
  EXPECT_GT(leg.localStamp(), before);
  EXPECT_LT(posesTaken_, 60) << "posed every few frames, not each";
}

// A standing template soldier is posed at its band's rate far from the
// camera, out of view less often, and every frame near it or in its crosshair.
TEST_F(Templates, ATemplateSoldierIsPosedByItsDistanceFromTheCamera) {
  level(3, 1, 2);
  player({0, 0, -45});
  marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
  fo::Object* o = engine.instantiate(findTemplate("soldier_standing"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  fo::Object& eye = marker("Eye", {0, 0, 0});
  eye.addComponent<fo::Camera>();
  const struct {
    const char* where;
    float metres, degreesOff;  // the camera's distance, and its look away from the soldier
    int every;
  } cases[] = {{"near", 6, 20, 1}, {"middle", 25, 20, 2}, {"far", 45, 20, 4},
               {"far, in the crosshair", 45, 0, 1}, {"far, behind the camera", 45, 180, 8}};
  for (const auto& c : cases) {
    eye.transform().setPosition({0, 1.6f, -c.metres});
    eye.transform().lookAt({0, 1, 0});
    eye.transform().rotate({0, c.degreesOff, 0});
    run(0.2f);  // into the band
    const int frames = 48;
    EXPECT_EQ(posesTaken(*o, frames), frames / c.every) << c.where;
  }
}

TEST_F(Templates, TheClipPlayerSoldierSendsItsActionsToItsClips) {
  level(3, 1, 2);
  player({0, 0, 12});
  marker("Ground", {0, -0.5f, 0}).addComponent<fo::BoxCollider>().size = {100, 1, 100};
  fo::Object* o = engine.instantiate(findTemplate("soldier_clip_player"), {0, 0, 0}, fo::math::identity());
  ASSERT_NE(o, nullptr);
  auto* clips = o->getComponent<fo::ClipPlayer>();
  ASSERT_NE(clips, nullptr);
  EXPECT_EQ(o->getComponent<fo::Animator>(), nullptr);
  EXPECT_TRUE(clips->isPlaying("idle"));

  run(1);  // 12 m off and in sight: a patrol soldier opens fire
  EXPECT_TRUE(clips->isPlaying("fire"));
  EXPECT_LT(o->getComponent<EnemyAIManager>()->currentBullets, 20);
  float kick = 0;  // the fire clip kicks the gun up at each shot
  for (int f = 0; f < 20; ++f) {
    engine.frame(kFrame);
    kick = std::max(kick, std::abs(fo::math::deltaAngle(0, o->find("Gun")->transform().localEulerAngles().x)));
  }
  EXPECT_GT(kick, 5) << "the fire clip moves the gun";
  movePlayer({0, 0, 22});  // between 18 and 25, unhit: it walks in
  run(0.3f);
  EXPECT_TRUE(clips->isPlaying("Walk"));
  EXPECT_FALSE(clips->isPlaying("fire"));
  movePlayer({0, 0, 40});
  shoot(*o->getComponent<EnemyAIManager>(), Region::Legs);  // hit, 40 m off: it runs at the player
  run(0.3f);
  EXPECT_TRUE(clips->isPlaying("Run"));
}

// The template soldier shot dead on a level's terrain: the bones fall, never
// rise, and lie still on the ground before the body is removed at 4 s.
struct Slope {
  const char* name;
  float flatRadius;  // metres of flat ground round the centre
  fo::Vec3 at;       // where the soldier starts; it runs in and fires first
};

class RagdollFalls : public EnemiesTest, public ::testing::WithParamInterface<Slope> {};

TEST_P(RagdollFalls, AndRestsOnTheGround) {
  const Slope c = GetParam();
  level(3, 1, 2);  // a second enemy left: no slow-motion ending
  player({0, 0, 12});
  fo::Object& ground = marker("Ground", {0, 0, 0}, "Environment");
  fo::Terrain& t = ground.addComponent<fo::Terrain>();
  t.sizeX = t.sizeZ = 200;
  t.resolution = 81;
  t.height = 10;
  t.seed = 37;
  t.featureSize = 50;
  t.flatRadius = c.flatRadius;
  t.regenerate();
  ground.addComponent<fo::TerrainCollider>();
  nav.geometrySource = [](fo::Engine& e) { return fo::collectStaticGeometry(e); };
  nav.rebuild();
  const fo::Vec3 at{c.at.x, t.worldHeightAt(c.at), c.at.z};
  fo::Object* o = engine.instantiate(findTemplate("soldier_shooter"), at, fo::math::identity());
  ASSERT_NE(o, nullptr);
  auto* ai = o->getComponent<EnemyAIManager>();
  run(1);

  const char* names[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  std::vector<fo::Object*> bones;
  std::vector<float> alive;
  for (const char* n : names) {
    bones.push_back(o->find(n));
    alive.push_back(bones.back()->transform().position().y);
  }
  ai->isHeadShot = true;
  ai->HealthManager();
  float rise = -1;
  for (int f = 0; f < static_cast<int>(3.5f / kFrame); ++f) {
    engine.frame(kFrame);
    for (size_t i = 0; i < bones.size(); ++i) rise = std::max(rise, bones[i]->transform().position().y - alive[i]);
  }
  EXPECT_LT(rise, 0.01f) << "no bone moves above where it was alive";
  float lowest = 1e9f;
  for (size_t i = 0; i < bones.size(); ++i) {
    const fo::Vec3 p = bones[i]->transform().position();
    lowest = std::min(lowest, p.y - t.worldHeightAt(p));
    EXPECT_LT(glm::length(bones[i]->getComponent<fo::RigidBody>()->velocity()), 0.15f) << names[i] << " at rest";
  }
  EXPECT_LT(lowest, 0.16f) << "a limb lies on the ground";
  EXPECT_GT(alive[0] - bones[0]->transform().position().y, 0.6f) << "the torso has fallen";
}

INSTANTIATE_TEST_SUITE_P(Terrain, RagdollFalls,
                         ::testing::Values(Slope{"FlatCentre", 45, {0, 0, 0}}, Slope{"Hillside", 0, {30, 0, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Templates, EachTemplateZombieChasesThePlayer) {
  level(3, 3, 1);
  player({0, 0, 15});
  engine.createObject("PlayerBar").tag = "fill";
  for (const char* kind : {"zombie", "zombie_brute"}) {
    SCOPED_TRACE(kind);
    fo::Object* o = engine.instantiate(findTemplate(kind), {0, 0, 0}, fo::math::identity());
    ASSERT_NE(o, nullptr);
    run(1.5f);
    EXPECT_GT(o->transform().position().z, 2.0f);
    EXPECT_TRUE(o->getComponent<fo::ClipPlayer>()->isPlaying("run"));
    engine.destroy(o);
  }
}

// A hundred template zombies in a block, a metre apart, running at the
// player: the crowd they make round him is packed tighter than the crowd's
// neighbour query holds, and each still keeps out of those beside it.
TEST_F(Templates, AHundredTemplateZombiesCrowdingThePlayerKeepApart) {
  level(3, 3, 1);
  player({0, 0, 0});
  engine.createObject("PlayerBar").tag = "fill";
  std::vector<fo::Object*> horde;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      horde.push_back(engine.instantiate(findTemplate("zombie"),
                                         {-4.5f + static_cast<float>(i), 0, 12.0f + static_cast<float>(j)},
                                         fo::math::identity()));
  const float radius = horde.front()->getComponent<fo::NavAgent>()->radius;
  int overlaps = 0;
  constexpr int kFrames = 240;
  for (int f = 0; f < 60 + kFrames; ++f) {
    engine.frame(kFrame);
    if (f < 60) continue;
    for (size_t i = 0; i < horde.size(); ++i)
      for (size_t j = i + 1; j < horde.size(); ++j) {
        const fo::Vec3 d = horde[i]->transform().position() - horde[j]->transform().position();
        overlaps += std::hypot(d.x, d.z) < radius;
      }
  }
  EXPECT_LT(horde.front()->transform().position().z, 4) << "the horde reached the player";
  EXPECT_LT(overlaps / (100.0 * 99 / 2 * kFrames), 0.002) << overlaps << " pair-frames half inside each other";
}

// Each zombie's health bar floats over its own head, where the camera sees
// it: never at one place on the screen for all of them (over the player's
// own bar), gone while the zombie is behind the camera, and gone with its
// death.
TEST_F(Templates, TemplateZombieBarsFloatOverTheirHeads) {
  level(3, 3, 3);
  player({0, 0, -60});
  engine.createObject("PlayerBar").tag = "fill";
  fo::Object& eye = engine.createObject("Eye");
  eye.transform().setPosition({0, 1.6f, -10});
  const fo::Camera& cam = eye.addComponent<fo::Camera>();
  struct Case {
    const char* kind;
    fo::Vec3 at;
    bool inView;
  };
  const Case cases[] = {{"zombie", {-3, 0, 0}, true}, {"zombie_brute", {4, 0, 8}, true}, {"zombie", {0, 0, -20}, false}};
  std::vector<fo::Object*> zombies;
  for (const Case& c : cases) {
    zombies.push_back(engine.instantiate(findTemplate(c.kind), c.at, fo::math::identity()));
    ASSERT_NE(zombies.back(), nullptr);
    zombies.back()->getComponent<skeletonControll>()->setEnabled(false);  // they stand where put
  }
  run(0.1f);
  const fo::UiLayout layout(engine, 1280, 720);
  const fo::Mat4 viewProjection = cam.projection(1280.0f / 720.0f) * cam.view();
  std::vector<fo::Vec2> centres;
  for (size_t i = 0; i < zombies.size(); ++i) {
    SCOPED_TRACE(cases[i].kind);
    fo::Object* frame = zombies[i]->find("HealthCanvas/Anchor/Frame");
    ASSERT_NE(frame, nullptr);
    const fo::UiLayout::Node* node = layout.find(frame);
    ASSERT_EQ(node != nullptr, cases[i].inView);
    if (!node) continue;
    const fo::Vec4 clip = viewProjection * fo::Vec4(zombies[i]->transform().position() + fo::Vec3(0, 2.2f, 0), 1);
    const fo::Vec2 head{(clip.x / clip.w + 1) * 640, (1 - clip.y / clip.w) * 360};
    EXPECT_LT(glm::distance(node->rect.center(), head), 2.0f) << "over the head, not at the top of the screen";
    centres.push_back(node->rect.center());
  }
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_GT(glm::distance(centres[0], centres[1]), 50) << "each over its own zombie";

  zombies[0]->getComponent<skeletonControll>()->die();
  run(0.1f);
  EXPECT_EQ(fo::UiLayout(engine, 1280, 720).find(zombies[0]->find("HealthCanvas/Anchor/Frame")), nullptr);
}

// A body or leg hit's pop-up is made where the hit landed; its label rises
// from there, the pop-up itself stays put.
TEST_F(Templates, HitPopUpsRiseFromWhereTheyAreMade) {
  for (const char* name : {"popup_body", "popup_legs"}) {
    SCOPED_TRACE(name);
    const fo::Vec3 at{10, 2, -5};
    fo::Object* popup = engine.instantiate(findTemplate(name), at, fo::math::identity());
    ASSERT_NE(popup, nullptr);
    run(1);
    EXPECT_LT(glm::distance(popup->transform().position(), at), 1e-3f);
    fo::Object* label = popup->find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_LT(glm::distance(label->transform().position(), at + fo::Vec3{0, 0.8f, 0}), 1e-3f);
  }
}

}  // namespace
}  // namespace game::test
