// Pictures of the game as a player sees it, taken through the whole app
// under a display (Xvfb in CI): the menu, a level in each of the seven
// environments, and the complete and fail panels. Each must be non-blank and
// unlike the others. The files stay in screenshots/ of the build folder and
// their names are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "app/modules.h"
#include "app/platform_stack.h"
#include "app/runner.h"
#include "game/controls/input_control.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/outline.h"
#include "game/enemies/skeleton_controll.h"
#include "game/flow/gamecontroller.h"
#include "game/menus/key_binding_row.h"
#include "game/menus/start_level.h"
#include "game/setpieces/stag_ai.h"
#include "game/setpieces/vehicles.h"
#include "game/weapons/game_play.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/nav/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/store/current_store.h"
#include "platform/store/memory_store.h"
#include "screens/screen_shots.h"

namespace fo::app {
namespace {

namespace fs = std::filesystem;

// The shipped demo scene through the runner, as `fieldops --screenshot` does.
TEST(Screenshot, DemoSceneShowsTerrainButtonAndSky) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string shot = ::testing::TempDir() + "/fieldops_demo_shot.png";
  std::string error;
  auto o = parseOptions({"--scene-file", std::string(FO_CONTENT_DIR) + "/scenes/demo.json", "--frames", "20",
                         "--screenshot", shot, "--save-dir", ::testing::TempDir() + "/shot-save"},
                        error);
  ASSERT_TRUE(o) << error;
  ASSERT_EQ(run(*o), 0);
  const Picture p = load(shot);
  ASSERT_EQ(p.width, 1280) << shot;
  ASSERT_EQ(p.height, 720);
  auto at = [&](int x, int y) { return &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3]; };
  const unsigned char* button = at(1060, 575);  // bottom-right FIRE button, beside its label
  EXPECT_GT(button[0], 150);
  EXPECT_LT(button[2], 90);
  const unsigned char* ground = at(300, 420);
  EXPECT_GT(ground[1], ground[0]);
  EXPECT_GT(ground[1], ground[2]);
  const unsigned char* sky = at(640, 140);
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_GT(sky[2], 150);
}

// A figure stands in the middle of the view, so its poses differ there.
double differInTheMiddle(const Picture& a, const Picture& b) { return difference(a, b, 590, 320, 690, 520); }

TEST_F(Screens, MenuEveryEnvironmentAndTheEndPanelsAreDrawnAndDistinct) {
  std::vector<std::pair<std::string, std::string>> shots;  // name, file
  shots.emplace_back("menu", shoot("menu", [](Engine& e) { e.scenes().loadSceneNow(1); }, 20));
  const char* environments[] = {"green_valley", "desert_outpost", "snowy_pass", "forest_camp",
                                "sniper_ridge", "riverside_village", "dusk_quarry"};
  for (int level = 1; level <= 7; ++level) {
    const std::string name = std::string("level") + std::to_string(level) + "_" + environments[level - 1];
    shots.emplace_back(name, shoot(name, [level](Engine& e) { game::startLevel(e, 1, level, true); }, 20));
  }
  // The panels as the controller shows them; reaching them by play is the
  // end-to-end tests' job.
  auto endWith = [this](const std::string& name, const char* op) {
    return shoot(name, [](Engine& e) { game::startLevel(e, 1, 1, true); }, 20, [op](Engine&) {
      ASSERT_TRUE(game::gamecontroller::instance);
      game::gamecontroller::instance->object().call(op);
    });
  };
  shots.emplace_back("complete_panel", endWith("complete_panel", "level_complete"));
  shots.emplace_back("fail_panel", endWith("fail_panel", "fail"));

  expectDrawnAndDistinct(shots, 4.0, [](const Picture& a, const Picture& b) { return difference(a, b); });
}

// The sniper's scope on the ridge: the gun models go, the zoom slider shows
// below the crosshair, the view narrows and the scope's lens, black
// surround and reticle cover it.
TEST_F(Screens, TheSniperScopeOverlayIsDrawn) {
  auto heldIsSniper = [](WeaponRack& rack) {
    Object* gun = rack.weaponOrder[static_cast<size_t>(rack.currentWeapon)].get();
    auto* w = gun ? gun->getComponent<game::WeaponBehavior>() : nullptr;
    return w && w->isSNiperGun;
  };
  bool sniper = false;
  const std::string file = shoot("sniper_scope", [](Engine& e) { game::startLevel(e, 1, 5, true); }, 20,
                                 [&](Engine& e) {
                                   game::game_play* guns = game::game_play::ins.get();
                                   ASSERT_NE(guns, nullptr);
                                   WeaponRack& rack = *guns->rack();
                                   for (int i = 0; i < 12 && !heldIsSniper(rack); ++i) {
                                     guns->Gun_switch();
                                     for (int f = 0; f < 60; ++f) e.frame(1.0f / 30.0f);
                                   }
                                   sniper = heldIsSniper(rack);
                                   game::InputControl::ins->ZoomButtonCLicked(true);
                                 });
  ASSERT_TRUE(sniper) << "the ridge's rack holds a sniper gun";
  const Picture p = load(file);
  ASSERT_EQ(p.width, 1280) << file;
  auto at = [&](int x, int y) { return &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3]; };
  const unsigned char* fill = at(640, 550);  // the slider's gold fill below the crosshair
  EXPECT_GT(fill[0], 180);
  EXPECT_GT(fill[1], 120);
  EXPECT_LT(fill[2], 110);
  // The zoomed view shows through the lens, black all round it, with the
  // reticle's posts across it.
  const unsigned char* lens = at(520, 250);
  EXPECT_GT(lens[0] + lens[1] + lens[2], 200) << "the world through the lens";
  const unsigned char* surround = at(250, 450);
  EXPECT_LT(surround[0] + surround[1] + surround[2], 30) << "black round the lens";
  const unsigned char* post = at(450, 360);
  EXPECT_LT(post[0] + post[1] + post[2], 60) << "the reticle's left post";
}

// The settings screen as the main menu opens it, and its "press a key"
// prompt over it.
TEST_F(Screens, TheSettingsScreenAndTheRebindingPromptAreDrawn) {
  auto openSettings = [](Engine& e) {
    e.scenes().loadSceneNow(1);
    if (Object* reward = e.findByName("MenuCanvas/DailyReward")) reward->setActive(false);
  };
  const auto show = [](Engine& e) { e.findByName("MenuCanvas")->call("SettingEnabled", true); };
  const Picture settings = load(shoot("settings_screen", openSettings, 10, show));
  const Picture prompt = load(shoot("rebinding_prompt", openSettings, 10, [&](Engine& e) {
    show(e);
    e.frame(1.0f / 30.0f);
    e.findByName("MenuCanvas/Settings/Window/Keys/Jump/Key")->getComponent<game::KeyBindingRow>()->Rebind();
  }));
  ASSERT_EQ(settings.width, 1280);
  ASSERT_EQ(prompt.width, 1280);
  EXPECT_GT(distinctColours(settings), 12) << "the settings screen looks blank";
  EXPECT_GT(difference(settings, prompt), 4.0) << "the prompt darkens the screen behind it";
}

// The settings screen's window choice resizes the window at once.
TEST_F(Screens, TheWindowChoiceResizesTheWindow) {
  Options o;
  o.contentDir = FO_CONTENT_DIR;
  o.saveDir = (fs::temp_directory_path() / "fieldops-screens-size").string();
  PlatformStack stack(o);
  ASSERT_TRUE(stack.window);
  ASSERT_TRUE(stack.engine.scenes().loadBuildList().empty());
  stack.engine.scenes().loadSceneNow(1);
  stack.engine.findByName("MenuCanvas")->call("SettingEnabled", true);
  stack.engine.frame(1.0f / 30.0f);
  Object* row = stack.engine.findByName("MenuCanvas/Settings/Window/Resolution");
  ASSERT_NE(row, nullptr);
  // 1280 x 720 on to 1600 x 900, 1920 x 1080, 2560 x 1440 and round to 800 x 600.
  for (int i = 0; i < 4; ++i) row->call("Cycle");
  for (int i = 0; i < 5; ++i) {
    stack.pumpEvents();
    stack.engine.frame(1.0f / 30.0f);
  }
  EXPECT_EQ(stack.window->width(), 800);
  EXPECT_EQ(stack.window->height(), 600);
  fs::remove_all(*o.saveDir);
}

// A level once the mouse is used: the on-screen buttons are gone, the
// crosshair and health stay.
TEST_F(Screens, ALevelWithTheTouchControlsHidden) {
  const Picture touch = load(shoot("level_touch_controls", [](Engine& e) { game::startLevel(e, 1, 1, true); }, 20));
  const Picture desk = load(shoot("level_touch_controls_hidden", [](Engine& e) { game::startLevel(e, 1, 1, true); }, 20,
                                  [](Engine& e) {
                                    InputSystem* input = InputSystem::current();
                                    ASSERT_NE(input, nullptr);
                                    InputEvent move{InputEventKind::MouseMove, ""};
                                    move.dx = 1;
                                    input->feed(move);
                                    e.frame(1.0f / 30.0f);
                                  }));
  ASSERT_EQ(desk.width, 1280);
  EXPECT_GT(distinctColours(desk), 12) << "the level looks blank";
  EXPECT_GT(difference(touch, desk), 1.0) << "the controls did not go";
}

// An enemy template `distance` in front of the player, `height` above his
// feet, facing him but turned `yaw` degrees, its own behaviour switched off
// so the pose is the one asked for.
Object* spawnAhead(Engine& e, const std::string& kind, float distance = 5, float height = 0, float yaw = 0) {
  std::string error;
  auto t = e.scenes().findTemplate(kind, &error);
  EXPECT_TRUE(t) << error;
  Camera* cam = Camera::main(e);
  EXPECT_NE(cam, nullptr);
  if (!t || !cam) return nullptr;
  Vec3 forward = cam->transform().forward();
  forward.y = 0;
  forward = glm::normalize(forward);
  Vec3 at = cam->transform().position() + forward * distance;
  at.y = cam->transform().position().y - 1.6f + height;
  Object* s = e.instantiate(*t, at, math::lookRotation(-forward) * math::fromEuler({0, yaw, 0}));
  if (auto* ai = s->getComponent<game::EnemyAIManager>()) ai->setEnabled(false);
  if (auto* z = s->getComponent<game::skeletonControll>()) z->setEnabled(false);
  if (auto* agent = s->getComponent<NavAgent>()) agent->setEnabled(false);
  return s;
}

// Each soldier kind's template in front of the player on the first level.
TEST_F(Screens, EachSoldierKindIsDrawnIdleFiringAndDead) {
  struct Pose {
    const char* name;
    std::function<void(Object&)> play;
  };
  const Pose poses[] = {
      {"idle", [](Object& s) { s.getComponent<Animator>()->crossFade("Idle", 0); }},
      {"fire", [](Object& s) { s.getComponent<Animator>()->crossFade("StandingFire", 0); }},
  };
  std::vector<std::pair<std::string, std::string>> shots;
  for (const std::string kind : {"soldier", "soldier_shooter", "soldier_standing"}) {
    for (const Pose& pose : poses) {
      const std::string name = kind + "_" + pose.name;
      shots.emplace_back(name, shoot(name, [](Engine& e) { game::startLevel(e, 1, 1, true); }, 20, [&](Engine& e) {
                           if (Object* s = spawnAhead(e, kind)) pose.play(*s);
                         }));
    }
  }
  const std::string death = shoot("soldier_death", [](Engine& e) { game::startLevel(e, 1, 1, true); }, 20,
                                  [&](Engine& e) {
                                    if (Object* s = spawnAhead(e, "soldier_clip_player"))
                                      s->getComponent<ClipPlayer>()->crossFade("death", 0);
                                  });
  shots.emplace_back("soldier_death", death);
  expectDrawnAndDistinct(shots, 1.5, differInTheMiddle);
}

// The highlight round a shipped soldier and zombie 5 m off: a thin line of
// the template's outline colour round the figure (not a solid ghost over
// it), gone once the enemy has died. Taken once the level's opening panel
// has gone.
TEST_F(Screens, AnEnemysOutlineRunsRoundItsSilhouetteUntilItDies) {
  struct Kind {
    const char* name;
    std::function<void(Object&)> kill;
  };
  const Kind kinds[] = {
      {"soldier", [](Object& s) { s.getComponent<game::EnemyAIManager>()->die(); }},
      {"zombie", [](Object& z) { z.getComponent<game::skeletonControll>()->die(); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    Object* enemy = nullptr;
    Color line;
    const auto shots = shootSteps([](Engine& e) { game::startLevel(e, 1, 1, true); }, 240,
                                  {{std::string("outline_") + kind.name,
                                    [&](Engine& e) {
                                      // The level's own soldiers far off keep theirs out of the count.
                                      for (game::Outline* o : e.findComponents<game::Outline>()) o->setEnabled(false);
                                      enemy = spawnAhead(e, kind.name);
                                      ASSERT_NE(enemy, nullptr);
                                      line = enemy->getComponent<game::Outline>()->color;
                                    }},
                                   {std::string("outline_") + kind.name + "_dead", [&](Engine&) {
                                     if (enemy) kind.kill(*enemy);
                                   }}});
    ASSERT_EQ(shots.size(), 2u);
    // Outline-coloured pixels in the middle of the view, and the box round them.
    auto lineIn = [&](const Picture& p, int& x0, int& y0, int& x1, int& y1) {
      const int want[3] = {int(line.r * 255 + 0.5f), int(line.g * 255 + 0.5f), int(line.b * 255 + 0.5f)};
      int n = 0;
      x0 = y0 = 1 << 20;
      x1 = y1 = -1;
      for (int y = 200; y < 620; ++y)
        for (int x = 440; x < 840; ++x) {
          const unsigned char* c = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
          if (std::abs(c[0] - want[0]) > 3 || std::abs(c[1] - want[1]) > 3 || std::abs(c[2] - want[2]) > 3) continue;
          ++n;
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
      return n;
    };
    int x0, y0, x1, y1;
    const int alive = lineIn(load(shots[0].second), x0, y0, x1, y1);
    EXPECT_GT(alive, 300) << shots[0].second;
    EXPECT_GT(y1 - y0, 150) << "head to feet of a figure 5 m off";
    EXPECT_LT(alive, (x1 - x0 + 1) * (y1 - y0 + 1) / 5) << "a line round the figure, not a figure of that colour";
    EXPECT_EQ(lineIn(load(shots[1].second), x0, y0, x1, y1), 0) << shots[1].second;
  }
}

// Each zombie kind in front of the player: standing, striking and fallen,
// taken once the level's opening panel has gone so nothing hides it.
TEST_F(Screens, EachZombieKindIsDrawnIdleAttackingAndDead) {
  const char* clips[] = {"idle break02", "attack double", "die02"};
  std::vector<std::pair<std::string, std::string>> shots;
  for (const std::string kind : {"zombie", "zombie_brute"}) {
    for (const char* clip : clips) {
      std::string name = kind + "_" + clip;
      std::replace(name.begin(), name.end(), ' ', '_');
      shots.emplace_back(name, shoot(name, [](Engine& e) { game::startLevel(e, 1, 1, true); }, 120, [&](Engine& e) {
                           Object* z = spawnAhead(e, kind);
                           if (!z) return;
                           ASSERT_TRUE(z->getComponent<ClipPlayer>()->crossFade(clip, 0));
                           // Well into the clip: the fall ends on the ground.
                           for (int i = 0; i < 30; ++i) e.frame(1.0f / 30.0f);
                         }));
    }
  }
  expectDrawnAndDistinct(shots, 1.5, differInTheMiddle);
}

// The hunt's stag and the two vehicles in front of the player: at rest,
// attacking him (the stag charging, the vehicles firing, the tank's turret
// swung round onto him) and in their end (the stag fallen, the vehicles
// blown up). The vehicles stand farther off so the whole of each is in view.
// Each is taken once the level's opening panel has gone.
TEST_F(Screens, TheStagTankAndHelicopterAreDrawnAtRestAttackingAndDestroyed) {
  struct Piece {
    const char* kind;
    float distance, height, yaw;  // yaw: degrees the hull is turned off facing the player
  };
  const Piece pieces[] = {{"setpiece_stag", 5, 0, 50}, {"setpiece_tank", 11, 0, 60},
                          {"setpiece_helicopter", 16, 3, 70}};
  // Arms the piece against the player (as the levels do) and lets `stage`
  // choose what it is doing.
  auto pose = [](Engine& e, Object& o, const std::string& stage) {
    Object* player = e.findWithTag("Player");
    ASSERT_TRUE(player);
    auto* hp = player->getComponent<PlayerController>();
    if (auto* stag = o.getComponent<game::stag_AI>()) {
      stag->player = {player};
      stag->playerDamage = hp;
      stag->setEnabled(false);
      const char* clip = stage == "rest" ? "MG_IDLE" : stage == "attack" ? "MRG_FireReady_squat" : "death";
      ASSERT_TRUE(o.getComponent<ClipPlayer>()->crossFade(clip, 0));
      for (int i = 0; i < 30; ++i) e.frame(1.0f / 30.0f);
      return;
    }
    game::ArmedVehicle* v = o.getComponent<game::TankCOntroller>();
    if (!v) v = o.getComponent<game::HelicopterController>();
    ASSERT_TRUE(v);
    v->player = {player};
    v->playerDamage = hp;
    hp->hitPoints = 1000;  // the player stands through the barrage
    v->setEnabled(stage != "rest");
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 30.0f);
    // The blast is taken a third of a second in, at its brightest.
    if (stage == "destroyed") v->firstshoot = game::ArmedVehicle::kDestroyedAt;
  };
  std::vector<std::pair<std::string, std::string>> shots;
  for (const Piece& piece : pieces) {
    for (const std::string stage : {"rest", "attack", "destroyed"}) {
      const std::string name = std::string(piece.kind).substr(9) + "_" + stage;
      shots.emplace_back(name, shoot(name, [](Engine& e) { game::startLevel(e, 1, 1, true); }, 120, [&](Engine& e) {
                           if (Object* o = spawnAhead(e, piece.kind, piece.distance, piece.height, piece.yaw))
                             pose(e, *o, stage);
                         }));
    }
  }
  expectDrawnAndDistinct(shots, 1.0, [](const Picture& a, const Picture& b) { return difference(a, b, 440, 160, 840, 560); });
}

// Each pickup a soldier drops, lying 3 m in front of the player once the
// level's opening panel has gone: a player tells them apart at a glance.
TEST_F(Screens, EachPickupIsDrawnAtThreeMetres) {
  std::vector<std::pair<std::string, std::string>> shots;
  for (const std::string kind : {"drop_health", "drop_ammo", "drop_cash", "drop_gold", "drop_gun"}) {
    const std::string name = "pickup_" + kind.substr(5);
    shots.emplace_back(name, shoot(name, [](Engine& e) { game::startLevel(e, 1, 1, true); }, 120,
                                   [&](Engine& e) {
                                     spawnAhead(e, kind, 3, 1.1f);
                                     for (int i = 0; i < 90; ++i) e.frame(1.0f / 30.0f);
                                   }));
  }
  expectDrawnAndDistinct(shots, 1.0, differInTheMiddle);
}

}  // namespace
}  // namespace fo::app
