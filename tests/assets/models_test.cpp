// The committed models under content/models (made by tools/art/): each
// loads whole and small, faces and winds as the game's own primitives do,
// and carries the joints and clips that the templates drawing it name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/modules.h"
#include "platform/anim/clip_library.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/model.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/needs.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_data.h"
#include "platform/render/model_renderer.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;
const std::string kContent = FO_CONTENT_DIR;
// The software renderer pays for every triangle of every soldier in view.
constexpr int kMaxTriangles = 5000;

std::vector<std::string> shippedModels() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kContent + "/models"))
    if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
  return names;
}

ModelPtr load(const std::string& name) {
  std::vector<LoadError> errors;
  ModelPtr m = loadModel(kContent, name, errors);
  for (const LoadError& e : errors) ADD_FAILURE() << e.text();
  return m;
}

// Share of triangles whose corners, taken in index order, turn the same way
// about their vertex normal as the box primitive's do.
double windingAgreement(const std::vector<ModelVertex>& v, const std::vector<uint32_t>& idx, float boxSign) {
  int agree = 0, total = 0;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vec3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) continue;
    ++total;
    if (glm::dot(n, v[idx[t]].normal) * boxSign > 0) ++agree;
  }
  return total ? static_cast<double>(agree) / total : 0;
}

TEST(ShippedModels, EachLoadsWholeAndSmall) {
  const auto names = shippedModels();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ModelPtr m = load(name);
    ASSERT_TRUE(m);
    EXPECT_LE(m->triangles, kMaxTriangles);
    for (const ModelMesh& mesh : m->meshes)
      for (const ModelVertex& v : mesh.vertices)
        for (uint8_t j : v.joints) ASSERT_TRUE(m->joints.empty() ? j == 0 : j < m->joints.size());
    for (const ModelMaterial& mat : m->materials) {
      if (mat.texture >= 0) {
        EXPECT_GT(m->textures[mat.texture].width, 0) << mat.name;
      }
    }
  }
}

// The models ship inside the game: all of them together stay under 40 MB.
TEST(ShippedModels, AllTogetherStayWithinTheirBudget) {
  uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(kContent + "/models")) total += e.file_size();
  EXPECT_LT(total, 40u << 20);
}

TEST(ShippedModels, FaceAndWindAsThePrimitivesDo) {
  const MeshData box = buildPrimitive(MeshKind::Box);
  const Vec3 a = box.vertices[box.indices[0]].position, b = box.vertices[box.indices[1]].position,
             c = box.vertices[box.indices[2]].position;
  const float boxSign = glm::dot(glm::cross(b - a, c - a), box.vertices[box.indices[0]].normal) > 0 ? 1.0f : -1.0f;
  for (const std::string& name : shippedModels()) {
    SCOPED_TRACE(name);
    ModelPtr m = load(name);
    ASSERT_TRUE(m);
    for (const ModelMesh& mesh : m->meshes) EXPECT_GT(windingAgreement(mesh.vertices, mesh.indices, boxSign), 0.9);
  }
  // The game is left-handed with +Z forward: a soldier's left arm is at -X
  // and his gun in front of him.
  ModelPtr soldier = load("soldier_rifleman");
  ASSERT_TRUE(soldier);
  ASSERT_GE(soldier->joint("ArmL"), 0);
  EXPECT_LT(soldier->joints[soldier->joint("ArmL")].restPosition.x, 0);
  EXPECT_GT(soldier->joints[soldier->joint("Gun")].restPosition.z, 0);
  EXPECT_GT(soldier->boundsMax.y, 1.7f) << "stands about 1.8 m tall";
}

// Share of a mesh's triangle edges running mostly along u (or v) whose
// length along the vertex's tangent (or the map's up, which runs against
// glTF's v) has the sign of the change in u (or v).
double tangentAgreement(const ModelMesh& mesh, bool alongV) {
  int agree = 0, total = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e) {
      const uint32_t a = mesh.indices[t + e], b = mesh.indices[t + (e + 1) % 3];
      const Vec2 d = mesh.vertices[b].uv - mesh.vertices[a].uv;
      const float main = alongV ? -d.y : d.x, other = alongV ? d.x : d.y;
      if (std::abs(main) < 1e-4f || std::abs(main) < 4 * std::abs(other)) continue;
      const Vec4 tan = mesh.tangents[a];
      const Vec3 way = alongV ? glm::cross(mesh.vertices[a].normal, Vec3(tan)) * tan.w : Vec3(tan);
      ++total;
      agree += (glm::dot(way, mesh.vertices[b].position - mesh.vertices[a].position) > 0) == (main > 0);
    }
  return total ? static_cast<double>(agree) / total : 0;
}

// Cloth and gun grips are normal-mapped; the file has no tangents, so the
// loader makes them, square to the normals and pointing the way the map's
// right and up run. Other materials get none (nothing to pay at low quality).
TEST(ShippedModels, ClothAndGripsCarryANormalMapAndTangents) {
  const std::pair<const char*, const char*> cases[] = {
      {"soldier_rifleman", "Camo"}, {"soldier_heavy", "Webbing"}, {"gun_rifle", "Polymer"}, {"gun_rifle_arms", "Sleeve"}};
  for (const auto& [name, material] : cases) {
    SCOPED_TRACE(std::string(name) + " " + material);
    ModelPtr m = load(name);
    ASSERT_TRUE(m);
    int mapped = -1;
    for (size_t i = 0; i < m->materials.size(); ++i)
      if (m->materials[i].name == material) mapped = static_cast<int>(i);
    ASSERT_GE(mapped, 0);
    const int normals = m->materials[mapped].normalTexture;
    ASSERT_GE(normals, 0);
    EXPECT_GT(m->textures[normals].width, 0);
    for (const ModelMesh& mesh : m->meshes) {
      if (mesh.material != mapped) {
        EXPECT_TRUE(m->materials[mesh.material].normalTexture >= 0 || mesh.tangents.empty());
        continue;
      }
      ASSERT_EQ(mesh.tangents.size(), mesh.vertices.size());
      for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const Vec4 t = mesh.tangents[v];
        ASSERT_NEAR(glm::length(Vec3(t)), 1, 1e-3f);
        ASSERT_NEAR(glm::dot(Vec3(t), mesh.vertices[v].normal), 0, 1e-3f);
        ASSERT_EQ(std::abs(t.w), 1);
      }
      EXPECT_GT(tangentAgreement(mesh, false), 0.9);
      EXPECT_GT(tangentAgreement(mesh, true), 0.9);
    }
  }
}

// The clips the enemies' templates and behaviours play, by the names they
// use, each moving its rig.
TEST(ShippedModels, EnemyClipsPlayOnTheRigByName) {
  struct Case {
    const char* clip;
    WrapMode wrap;
    const char* moves;  // a rig object one of its tracks moves
  };
  const std::vector<Case> soldier = {{"idle", WrapMode::Loop, "Body"}, {"Walk", WrapMode::Loop, "LegL"},
                                     {"Run", WrapMode::Loop, "LegR"},  {"aim", WrapMode::Loop, "ArmR"},
                                     {"fire", WrapMode::Loop, "Gun"},  {"hit", WrapMode::Once, "Head"},
                                     {"death", WrapMode::Once, "Body"}};
  const std::vector<Case> zombie = {{"idle break02", WrapMode::Loop, "Head"},
                                    {"run", WrapMode::Loop, "LegL"},
                                    {"attack double", WrapMode::Loop, "ArmR"},
                                    {"die02", WrapMode::Once, "Body"}};
  const std::vector<Case> stag = {{"MG_IDLE", WrapMode::Loop, "Head"},
                                  {"walk", WrapMode::Loop, "ForeLegL"},
                                  {"MR_Run", WrapMode::Loop, "LegR"},
                                  {"MRG_FireReady_squat", WrapMode::Loop, "Head"},
                                  {"death", WrapMode::Once, "Body"}};
  const std::pair<const char*, const std::vector<Case>*> models[] = {
      {"soldier_rifleman", &soldier}, {"soldier_sniper", &soldier}, {"soldier_heavy", &soldier},
      {"zombie", &zombie},           {"zombie_brute", &zombie},    {"stag", &stag}};
  for (const auto& [model, cases] : models) {
    for (const Case& c : *cases) {
      SCOPED_TRACE(std::string(model) + ":" + c.clip);
      std::vector<LoadError> errors;
      ClipPtr clip = loadClipFile(kContent, std::string(model) + ":" + c.clip, errors);
      ASSERT_TRUE(clip) << (errors.empty() ? "" : errors.front().text());
      EXPECT_EQ(clip->name, c.clip);
      EXPECT_EQ(clip->wrap, c.wrap);
      EXPECT_GT(clip->length, 0.1f);
      bool found = false;
      for (const Track& t : clip->tracks) found = found || t.path == c.moves;
      EXPECT_TRUE(found);
    }
  }
}

// The parts the game turns on its own (the tank's aim, the spinning
// rotors) are joints of their models, so the drawn part turns with them.
TEST(ShippedModels, VehiclePartsTheGameTurnsAreJoints) {
  const std::pair<const char*, std::vector<const char*>> models[] = {
      {"tank", {"Hull", "Turret", "Barrel"}}, {"helicopter", {"Body", "Tail", "Gun", "Rotor", "TailRotor"}}};
  for (const auto& [model, joints] : models) {
    SCOPED_TRACE(model);
    ModelPtr m = load(model);
    ASSERT_TRUE(m);
    for (const char* joint : joints) EXPECT_GE(m->joint(joint), 0) << joint;
    EXPECT_GE(m->materials.size(), 4u) << "painted, not one flat colour";
  }
}

TEST(ModelFiles, BadNamesAndFilesAreErrorsNamingThem) {
  const fs::path dir = fs::temp_directory_path() / "fo_models_test";
  fs::create_directories(dir / "models");
  std::ofstream(dir / "models" / "broken.glb") << "glTF? no";
  struct Case {
    std::string clip;
    std::string mentions;
  };
  const Case cases[] = {
      {"broken:idle", "broken.glb"},
      {"absent:idle", "absent.glb"},
      {"../models/broken:idle", "plain word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    std::vector<LoadError> errors;
    EXPECT_EQ(loadClipFile(dir.string(), c.clip, errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().text().find(c.mentions), std::string::npos) << errors.front().text();
  }
  std::vector<LoadError> errors;
  EXPECT_EQ(loadClipFile(kContent, "soldier_rifleman:moonwalk", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().text().find("moonwalk"), std::string::npos);
}

// Every shipped template that draws a model, instantiated: each joint of
// its skin finds the rig object of its name, or the skin would hang in its
// rest pose while the colliders the hits read move away from it.
TEST(ShippedTemplates, ModelRenderersFindEveryJoint) {
  app::registerAllComponents();
  log::setQuiet(true);  // the soldiers' behaviour misses its level around it, as expected here
  Engine engine;
  engine.scenes().setContentDir(kContent);
  int renderers = 0;
  for (const auto& e : fs::directory_iterator(kContent + "/templates")) {
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("ModelRenderer") == std::string::npos) continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    std::string error;
    auto t = engine.scenes().findTemplate(name, &error);
    ASSERT_TRUE(t) << error;
    Object* o = engine.instantiate(*t, Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    std::vector<Object*> queue{o};
    for (size_t i = 0; i < queue.size(); ++i) {
      queue.insert(queue.end(), queue[i]->children().begin(), queue[i]->children().end());
      if (auto* r = queue[i]->getComponent<ModelRenderer>(); r) {
        ++renderers;
        ASSERT_TRUE(r->model) << "the model loads";
        for (const std::string& joint : r->missingJoints()) ADD_FAILURE() << "no rig object \"" << joint << "\"";
      }
    }
  }
  EXPECT_GT(renderers, 0);
}

// The environments' props: models without skins (so copies batch into one
// draw), and every tree, rock, crate and barrel with a low-detail model that is cheaper
// and the same size, so the swap at its distance shows no jump.
TEST(ShippedTemplates, PropsDrawUnskinnedModelsAndTreesAndRocksHaveALowOneOfTheirSize) {
  app::registerAllComponents();
  int props = 0, withLow = 0;
  for (const auto& e : fs::directory_iterator(kContent + "/templates")) {
    const std::string name = e.path().stem().string();
    if (name.rfind("env_", 0) != 0 || name.find("_art") == std::string::npos) continue;
    SCOPED_TRACE(name);
    Engine engine;
    engine.scenes().setContentDir(kContent);
    std::string error;
    auto t = engine.scenes().findTemplate(name, &error);
    ASSERT_TRUE(t) << error;
    Object* o = engine.instantiate(*t, Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr);
    for (ModelRenderer* r : o->getComponentsInChildren<ModelRenderer>(true)) {
      ++props;
      SCOPED_TRACE(r->object().path() + " " + r->model.name);
      ASSERT_TRUE(r->model);
      EXPECT_FALSE(r->model.model->meshes.empty());
      EXPECT_TRUE(r->model.model->joints.empty());
      const std::string& m = r->model.name;
      const bool manyOfThem = m.starts_with("tree_") || m.starts_with("rock") || m == "crate" || m == "barrel";
      const bool isLow = m.ends_with("_low");
      if (!manyOfThem || isLow) continue;
      ++withLow;
      ASSERT_TRUE(r->lodModel) << "a tree, rock, crate or barrel without a low-detail model";
      EXPECT_GT(r->lodDistance, 0);
      const ModelAsset &full = *r->model.model, &low = *r->lodModel.model;
      EXPECT_LT(low.triangles * 2, full.triangles) << low.triangles << " against " << full.triangles;
      EXPECT_TRUE(low.joints.empty());
      const Vec3 a = full.boundsMax - full.boundsMin, b = low.boundsMax - low.boundsMin;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], a[i], 0.2f * a[i]) << "axis " << i;
    }
  }
  EXPECT_GT(props, 500);
  EXPECT_GT(withLow, 100);
}

// Each gun template's Pivot/Model draws its gun and its arms: every rig
// object stands at its joint's rest place (or the part would be drawn
// away from the gun), the muzzle flash sits at the barrel's end, the shell
// point on the gun, the scopes and silencers are parts that load, and the
// Fire and Reload clips move the gun's own parts and the left arm as well
// as the whole gun.
TEST(ShippedGuns, EachTemplateDrawsItsGunAndArmsWithTheirPartsInPlace) {
  struct Case {
    const char* family;
    const char* fires;     // the part Fire moves
    const char* reloads;   // a part Reload moves besides the left arm
  };
  const Case cases[] = {{"rifle", "Bolt", "Mag"},     {"burst_rifle", "Bolt", "Mag"}, {"smg", "Bolt", "Mag"},
                        {"pistol", "Slide", "Mag"},
                        {"shotgun", "Pump", "Mag"},   {"sniper", "Bolt", "Mag"},      {"lever_rifle", "Lever", "Round"},
                        {"knife", nullptr, nullptr}};
  app::registerAllComponents();
  log::setQuiet(true);
  Engine engine;
  engine.scenes().setContentDir(kContent);
  for (const Case& c : cases) {
    const std::string name = std::string("gun_") + c.family;
    SCOPED_TRACE(name);
    std::string error;
    auto t = engine.scenes().findTemplate(name, &error);
    ASSERT_TRUE(t) << error;
    Object* gun = engine.instantiate(*t, Vec3(0), Quat(1, 0, 0, 0));
    Object* model = gun->find("Pivot/Model");
    ASSERT_NE(model, nullptr);
    std::vector<std::string> drawn;
    ModelPtr body;
    for (const auto& comp : model->components()) {
      auto* r = dynamic_cast<ModelRenderer*>(comp.get());
      if (!r) continue;
      ASSERT_TRUE(r->model);
      drawn.push_back(r->model.name);
      if (r->model.name == name) body = r->model.model;
      for (const ModelJoint& j : r->model.model->joints) {
        Object* o = model->find(j.name);
        ASSERT_NE(o, nullptr) << j.name;
        EXPECT_LT(glm::length(o->transform().localPosition() - j.restPosition), 1e-3f) << j.name;
      }
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{name, name + "_arms"}));
    ASSERT_TRUE(body);
    ModelPtr arms = load(name + "_arms");
    ASSERT_TRUE(arms && arms->material("Glove") && arms->material("Sleeve"));
    EXPECT_GE(arms->textures.size(), 1u) << "the sleeve's camouflage";
    if (!c.fires) continue;  // the knife: no muzzle, no parts, no clips of its own

    const Vec3 muzzle = model->find("Muzzle")->transform().localPosition();
    EXPECT_NEAR(muzzle.z, body->boundsMax.z, 0.01f) << "the flash at the barrel's end";
    EXPECT_LT(std::abs(model->find("MuzzleLight")->transform().localPosition().z - muzzle.z), 0.05f);
    for (const char* inside : {"Muzzle", "ShellPoint"}) {
      const Vec3 p = model->find(inside)->transform().localPosition();
      EXPECT_TRUE(glm::all(glm::greaterThan(p, body->boundsMin - 0.01f)) &&
                  glm::all(glm::lessThan(p, body->boundsMax + 0.01f)))
          << inside << " on the gun";
    }
    for (const char* part : {"Scope1", "Scope2", "Scope3", "Scope4", "Silencer1", "Silencer2", "Silencer3"}) {
      Object* o = model->find(part);
      ASSERT_NE(o, nullptr) << part;
      EXPECT_FALSE(o->activeSelf()) << part << " waits for the loadout";
      auto* r = o->getComponent<ModelRenderer>();
      ASSERT_TRUE(r && r->model) << part;
      EXPECT_GT(o->transform().localPosition().y, muzzle.y - 0.001f) << part << " on top or in line";
      if (std::string(part).rfind("Silencer", 0) == 0) {
        EXPECT_NEAR(o->transform().localPosition().z, muzzle.z, 0.03f) << part << " at the muzzle";
      }
    }

    auto* clips = model->getComponent<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    auto moves = [&](const char* clip, const std::string& path) {
      const ClipState* s = clips->state(clip);
      if (!s) return false;
      for (const Track& track : s->clip()->tracks)
        if (track.path == path && track.property != TrackProperty::Scale)
          for (const Keyframe& k : track.keys)
            if (glm::length(k.value - track.keys.front().value) > 1e-3f) return true;
      return false;
    };
    EXPECT_TRUE(moves("Fire", c.fires));
    EXPECT_TRUE(moves("Fire", "")) << "the game's kick still plays";
    EXPECT_TRUE(moves("Reload", c.reloads));
    EXPECT_TRUE(moves("Reload", "ArmL")) << "the hand does the work";
    EXPECT_TRUE(moves("Reload", "")) << "the game's tilt still plays";
  }
}

// A model drawn on an object without its rig is reported by the content
// check, naming the joints it lacks.
TEST(ShippedTemplates, AModelWithoutItsRigIsAnUnmetNeed) {
  app::registerAllComponents();
  Engine engine;
  engine.scenes().setContentDir(kContent);
  Object& o = engine.createObject("Lonely");
  auto& r = o.addComponent<ModelRenderer>();
  r.model.model = load("soldier_rifleman");
  const auto unmet = unmetNeeds(r, false);
  ASSERT_EQ(unmet.size(), 1u);
  EXPECT_NE(unmet.front().find("\"ArmL\""), std::string::npos) << unmet.front();
  engine.createObject("ArmL", &o);
  EXPECT_EQ(unmetNeeds(r, false).front().find("\"ArmL\""), std::string::npos) << "ArmL is found now";
}

// A zombie's mini-map marker is for a map camera: the player's own view
// leaves its layer out, or each zombie wears a red ball.
TEST(ShippedTemplates, TheMainCameraLeavesTheMiniMapMarkersOut) {
  app::registerAllComponents();
  log::setQuiet(true);
  Engine engine;
  engine.scenes().setContentDir(kContent);
  std::string error;
  auto player = engine.scenes().findTemplate("player", &error);
  auto zombie = engine.scenes().findTemplate("zombie", &error);
  ASSERT_TRUE(player && zombie) << error;
  engine.instantiate(*player, Vec3(0), Quat(1, 0, 0, 0));
  Object* z = engine.instantiate(*zombie, Vec3(0, 0, 5), Quat(1, 0, 0, 0));
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  Object* marker = z->find("MapMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(cam->drawsLayer(marker->layer));
  EXPECT_TRUE(cam->drawsLayer(z->layer)) << "the zombie itself is seen";
}

}  // namespace
}  // namespace fo::test
