#include "tools/bot/bot.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/controls/input_control.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/skeleton_controll.h"
#include "game/flow/gamecontroller.h"
#include "game/flow/level_catalogue.h"
#include "game/menus/level_selection_shooting.h"
#include "game/menus/main_menu_shooting.h"
#include "game/setpieces/stag_ai.h"
#include "game/setpieces/vehicles.h"
#include "game/weapons/pickups.h"
#include "game/weapons/weapon_behavior.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/weapon_rack.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/store/current_store.h"
#include "platform/ui/button.h"
#include "tools/bot/enemy_watch.h"
#include "tools/bot/tactics.h"

namespace fo::bot {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = 180.0f / kPi;
constexpr float kWalkCone = 25.0f;    // degrees off the heading within which it walks
constexpr float kStuckTime = 1.0f;    // seconds without progress before it steps aside
constexpr float kSideStepTime = 0.8f;
constexpr float kTapPause = 0.12f;    // seconds between taps of the fire button
constexpr float kSlowAgainstZombies = 0.3f;  // seconds between shots of a gun too slow for zombies
constexpr float kMenuPause = 0.5f;    // seconds between taps on the menu
constexpr int kMenuScene = 1;         // build index of the menu
constexpr int kDryPresses = 8;        // taps without a round before the bot changes guns
constexpr float kDryHold = 0.25f;     // seconds a held trigger may go without a round before it is let go
constexpr float kDrawGrace = 1.0f;    // seconds a gun just drawn has before it is judged
constexpr float kSniperPatience = 8;    // seconds a sniper waits for a target before moving
constexpr float kHoldBelowHealth = 50;  // hit points under which the bot stops advancing for a while
constexpr float kHurtPatience = 8;      // seconds it waits, hurt, for the enemy to come
constexpr float kHealthBelow = 72;      // hit points under which a health pickup (+29) is worth fetching
constexpr float kHealthWalk = 40;       // metres the bot walks for one
constexpr float kCalmRange = 30;        // metres: no enemy in sight nearer means time to reload or change guns
constexpr float kCloseIn = 36;          // metres within which the bot shoots; further out it walks closer
constexpr float kBetterGun = 1.5f;      // times the kills a second of the gun in hand worth a change
constexpr float kSwitchRange = 20;      // metres: no enemy in sight nearer leaves time to change guns
constexpr float kLowClip = 0.35f;       // share of a clip below which a calm moment is used to reload
constexpr float kCoverHold = 1.0f;      // seconds a chosen cover spot is kept before it is weighed again
constexpr float kCoverReached = 0.6f;   // metres from the cover spot that count as in it
constexpr float kRouteEvery = 1.0f;     // seconds between plans of the way to walk
constexpr float kRouteMoved = 2.0f;     // metres the goal may move before the way is planned again
constexpr float kRouteSnap = 4.0f;      // metres from the walkable ground a plan may start or end
constexpr float kCornerReached = 1.0f;  // metres from a corner that count as there
constexpr float kBoxAimHeight = 0.5f;   // metres above the root of a vehicle or a creature: on its box
constexpr float kVehicleMargin = 3;     // metres beyond a vehicle's or a beast's range at which the bot takes it on
constexpr float kStillLimit = 10;       // seconds in one spot with enemies alive before the trace says why
constexpr float kStillFiring = 2;       // seconds after a round during which standing counts as fighting
// What a player learns of the enemies: a head is about 0.28 m across, a
// body 0.5 wide and 0.7 tall; a body takes five hits in easy mode, ten else.
constexpr float kHeadHalf = 0.14f, kBodyHalfWidth = 0.25f, kBodyHalfHeight = 0.35f;
constexpr float kBodyHitsEasy = 5, kBodyHits = 10;
constexpr float kKickAllowance = 0.175f;  // degrees aimed low per degree of a gun's kickUp, aiming
constexpr float kTargetRadius = 0.1f;  // metres off the aim point a round may land and still hit
constexpr float kMinCone = 0.18f;      // degrees: the narrowest cone it waits for, far out
constexpr float kSettle = 0.25f;       // seconds at least between the bot's rounds, for the kick to settle

float wrapDegrees(float a) {
  while (a > 180) a -= 360;
  while (a < -180) a += 360;
  return a;
}

// How far, in degrees either way, a round from `gun` may land off where it
// was aimed: the random part of the kick (it moves the view a tenth of the
// way to 1.5-2 times kickUp and up to twice kickSide either way, 1.75 times
// more from the hip) and the spray.
struct Scatter {
  float up = 0, side = 0;
};

Scatter scatterOf(const game::WeaponBehavior& gun, bool zoomed) {
  const float m = zoomed ? 1.0f : 1.75f;
  const float spray = (zoomed ? gun.shotSpread / 3 : gun.shotSpread) * 1.2f * kDeg;
  return {0.025f * gun.kickUp * m + spray, 0.2f * gun.kickSide * m + spray};
}

// The share of rounds aimed at `aim` that land between `lo` and `hi` when
// they spread evenly `spread` either way.
float share(float lo, float hi, float aim, float spread) {
  if (spread < 1e-4f) return aim >= lo && aim <= hi ? 1.0f : 0.0f;
  return std::max(0.0f, std::min(hi, aim + spread) - std::max(lo, aim - spread)) / (2 * spread);
}

// The odds that one round kills, by where it is aimed, for a gun at a range.
struct HitOdds {
  HitOdds(const game::WeaponBehavior& gun, bool zoomed, float distance) {
    const Scatter s = scatterOf(gun, zoomed);
    distance = std::max(distance, 1.0f);
    up = distance * std::tan(s.up / kDeg);
    const float side = distance * std::tan(s.side / kDeg);
    // A zombie takes ten rounds wherever they land.
    const int mode = game::MainMenuShooting::modeNum;
    bodyHits = mode == 1 ? kBodyHitsEasy : kBodyHits;
    headKill = mode == 3 ? 1.0f / kBodyHits : 1.0f;
    headWide = share(-kHeadHalf, kHeadHalf, 0, side);
    bodyWide = share(-kBodyHalfWidth, kBodyHalfWidth, 0, side);
  }
  // Aimed at height `y` on an enemy whose head and body centres stand at
  // `headY` and `bodyY`: a head hit kills, a body hit does its share.
  float killsAt(float y, float headY, float bodyY) const {
    return share(headY - kHeadHalf, headY + kHeadHalf, y, up) * headWide * headKill +
           share(bodyY - kBodyHalfHeight, bodyY + kBodyHalfHeight, y, up) * bodyWide / bodyHits;
  }
  float up = 0, bodyHits = 1, headKill = 1, headWide = 0, bodyWide = 0;
};

// Kills a second the bot can expect of `gun` at `distance`, aiming where it
// pays best: the odds per round over the time between its rounds (the bot
// lets a kick settle for at least kSettle).
float killsPerSecond(const game::WeaponBehavior& gun, float distance) {
  if (gun.unarmed || gun.meleeSwingDelay > 0 || gun.bulletsLeft + gun.ammo <= 0 || distance > gun.range) return 0;
  constexpr float kHeadAboveBody = 0.55f;
  const HitOdds odds(gun, true, distance);
  float best = 0;
  for (float y : {kHeadAboveBody, kHeadAboveBody - 0.6f * kHeadHalf, 0.5f * kBodyHalfHeight, 0.0f})
    best = std::max(best, odds.killsAt(y, kHeadAboveBody, 0));
  return best / std::max(gun.fireRate, kSettle);
}

// Where to shoot, best first: heights on the enemy ranked by how soon a
// round kills there on average, a head hit killing at once and a body hit
// taking several. Close in the head comes first; further out, where the
// kick scatters rounds wider than a head, lower on it (a low round still
// finds the body) or the chest. Chest height above the root for an enemy
// without head and body.
std::vector<Vec3> aimPoints(Object& enemy, Vec3 from, const game::WeaponBehavior* gun, bool zoomed) {
  Object* head = nullptr;
  Object* body = nullptr;
  for (Object* c : enemy.children()) {
    if (!c->activeInHierarchy()) continue;
    if (c->compareTag("Head")) head = c;
    if (c->compareTag("Body")) body = c;
  }
  if (!head || !body) {
    if (head || body) return {(head ? head : body)->transform().position()};
    return {enemy.transform().position() + Vec3{0, 1.2f, 0}};
  }
  const Vec3 headAt = head->transform().position(), bodyAt = body->transform().position();
  if (!gun || gun->meleeSwingDelay > 0) return {headAt, bodyAt};
  const HitOdds odds(*gun, zoomed, glm::distance(headAt, from));
  auto killsAt = [&](float y) { return odds.killsAt(y, headAt.y, bodyAt.y); };
  std::vector<Vec3> points = {headAt, headAt - Vec3{0, 0.6f * kHeadHalf, 0},
                              bodyAt + Vec3{0, 0.5f * kBodyHalfHeight, 0}, bodyAt};
  std::stable_sort(points.begin(), points.end(), [&](Vec3 a, Vec3 b) { return killsAt(a.y) > killsAt(b.y); });
  return points;
}

bool belongsTo(const Object* hit, const Object* enemy) {
  for (const Object* o = hit; o; o = o->parent())
    if (o == enemy) return true;
  return false;
}

class Player {
 public:
  Player(Engine& e, const Options& o) : engine_(e), options_(o), script_(e, *o.input) {}

  Outcome play();

 private:
  std::vector<Seen> look();
  void aimAndFire(const Seen& target, float dt, bool shoot = true);
  void walkTowards(Vec3 point, float dt);
  Vec3 nextStepTo(Vec3 point);  // the next corner of the walkable way there
  void stepToward(Vec3 point);  // moves that way without turning: strafing while aiming
  void fight(const Seen& target, const std::vector<Seen>& seen, float dt);
  Object* healthNearby() const;  // a health pickup worth the walk, or null
  float bestInRack(float distance) const;  // the kills a second of the rack's best gun at a range
  void noteStill(float t, bool enemiesAlive, float dt);
  void send(InputEvent e) { script_.atFrame(engine_.time().frameCount + 1, std::move(e)); }
  void setFire(bool on);
  void setStick(float x, float y);
  void setZoom(bool on);
  void turnBy(float yaw, float pitch);  // degrees this frame: yaw right +, pitch as LookController
  // Metres to the nearest enemy in sight and to the fight.
  void tendGun(float nearestSeen, float fightDistance);
  Object* heldGun() const;   // the gun in hand, as the rack holds it
  int heldBullets() const;   // its clip counter
  float kickAllowance() const;  // degrees to aim low for the held gun's kick
  bool panelShown(size_t panel) const;
  void trace(float t, const std::vector<Seen>& seen, const Seen* target) const;

  Engine& engine_;
  const Options& options_;
  ScriptedInput script_;
  game::InputControl* bridge_ = nullptr;
  LookController* look_ = nullptr;
  Object* eye_ = nullptr;  // the camera: what the player sees from
  bool firing_ = false;
  bool zoomed_ = false;
  bool autoFireChecked_ = false;
  Vec2 stick_{0, 0};
  // Enemies seen dead, by handle: a new enemy may be made at a dead one's
  // address, but never with its slot and generation.
  std::set<std::pair<uint32_t, uint32_t>> deadSeen_;
  int kills_ = 0;
  Vec3 lastPos_{0, 0, 0};
  float stuckFor_ = 0, sideStepFor_ = 0, sideSign_ = 1;
  float switchCooldown_ = 0;
  float tapCooldown_ = 0;
  int lastBullets_ = 0;
  int dryPresses_ = 0;  // trigger taps since the last round went
  float dryHold_ = 0;   // seconds the trigger was held since then
  Object* lastGun_ = nullptr;
  float heldFor_ = 0;   // seconds the gun in hand has been held
  float unseenFor_ = 0;  // seconds since an enemy was last in sight
  const Object* targetRoot_ = nullptr;  // the enemy being fought
  const Object* closingOn_ = nullptr;   // the far enemy being walked to
  std::vector<Vec3> route_;             // corners of the way being walked
  Vec3 routedTo_{0, 0, 0};
  float routedAt_ = -1e9f;
  float hpMark_ = 100, hpMarkAge_ = 0, hpLossRate_ = 0;  // hit points lost a second, over the last second
  Vec3 cover_{0, 0, 0};
  float coverFor_ = 0;     // seconds the chosen cover spot stays chosen
  Vec3 stillAt_{0, 0, 0};
  float stillFor_ = 0, longestStill_ = 0;  // seconds within a metre of one spot with enemies alive
  bool stillTraced_ = false;
  float firedAt_ = -1e9f;  // level time of the last round the bot fired
  std::string doing_ = "starting";  // what the bot is about, for the trace
  EnemyWatch watch_;
  // On a sniper level every soldier fires from afar whether he sees the
  // player or not: walking at them only walks into more fire.
  const bool sniperLevel_ = game::levels::isSniperLevel(game::LevelSelectionShooting::levelNumber);
};

bool Player::panelShown(size_t panel) const {
  game::gamecontroller* gc = game::gamecontroller::instance.get();
  if (!gc || panel >= gc->main_menu.size()) return false;
  Object* p = gc->main_menu[panel].get();
  return p && p->activeInHierarchy();
}

std::vector<Seen> Player::look() {
  std::vector<Seen> out;
  PhysicsSystem* world = PhysicsSystem::of(engine_);
  const Vec3 from = eye_ ? eye_->transform().position() : Vec3{0, 0, 0};
  auto consider = [&](Object& root, bool dead, bool zombie, bool vehicle = false, bool box = false) {
    Seen s;
    s.root = &root;
    s.dead = dead;
    s.zombie = zombie;
    s.vehicle = vehicle;
    Object* held = heldGun();
    // The best place to shoot that is in sight; the best one when none is.
    // A vehicle or a creature is one big box: just above its root is on it.
    const std::vector<Vec3> points =
        box ? std::vector<Vec3>{root.transform().position() + Vec3{0, kBoxAimHeight, 0}}
            : aimPoints(root, from, held ? held->getComponent<game::WeaponBehavior>() : nullptr, zoomed_);
    s.aim = points.front();
    for (const Vec3& p : points) {
      if (dead || !world) break;
      const Vec3 to = p - from;
      const float d = glm::length(to);
      RayHit h;
      // The player's own capsule is not in the way of his eyes.
      if (d > 0.01f && world->raycast(from, to / d, h, d + 1, physics::kDefaultMask,
                                      bridge_ ? &bridge_->object() : nullptr) &&
          belongsTo(h.object, &root)) {
        s.aim = p;
        s.visible = true;
        break;
      }
    }
    s.distance = glm::distance(s.aim, from);
    out.push_back(s);
  };
  for (game::EnemyAIManager* e : engine_.findComponents<game::EnemyAIManager>())
    consider(e->object(), e->isDead || e->enemyHealth <= 0, false);
  for (game::skeletonControll* z : engine_.findComponents<game::skeletonControll>())
    consider(z->object(), z->enemyHealth <= 0, true);
  // An armed vehicle or a beast of the place counts for nothing towards the
  // win, but one in sight within reach of him is fought like any enemy.
  auto extra = [&](Object& o, bool dead, float reach, bool zombie, bool vehicle, bool box) {
    if (dead || !o.activeInHierarchy()) return;
    consider(o, false, zombie, vehicle, box);
    Seen& s = out.back();
    s.extra = true;
    if (!s.visible || s.distance > reach + kVehicleMargin) out.pop_back();
  };
  for (game::TankCOntroller* v : engine_.findComponents<game::TankCOntroller>())
    extra(v->object(), v->hitTargetDead(), game::ArmedVehicle::kRange, false, true, true);
  for (game::HelicopterController* v : engine_.findComponents<game::HelicopterController>())
    extra(v->object(), v->hitTargetDead(), game::ArmedVehicle::kRange, false, true, true);
  // A creature bites once it is awake and all of them charge; asleep, a
  // shot would only wake them.
  for (game::EnemyAI* c : engine_.findComponents<game::EnemyAI>())
    if (game::EnemyAI::allcome) extra(c->object(), c->hitTargetDead(), 1e9f, true, false, true);
  for (game::stag_AI* b : engine_.findComponents<game::stag_AI>())
    extra(b->object(), b->hitTargetDead(), game::stag_AI::kWatchRange, false, false, false);
  for (const Seen& s : out)
    if (s.dead && deadSeen_.insert({s.root->handle().index, s.root->handle().generation}).second) ++kills_;
  return out;
}

void Player::setFire(bool on) {
  if (on == firing_ || !bridge_) return;
  firing_ = on;
  bridge_->ShootButtonCLicked(on);  // the fire button's press and release
}

void Player::setStick(float x, float y) {
  if (stick_ == Vec2{x, y}) return;
  stick_ = {x, y};
  send(ScriptedInput::axis("Joystick Move X", x));
  send(ScriptedInput::axis("Joystick Move Y", y));
}

void Player::turnBy(float yaw, float pitch) {
  // The look axes turn the view by their value each frame, like a mouse;
  // the vertical one raises the view, and a higher view has a smaller pitch.
  const float scale = look_ && look_->axisSensitivity != 0 ? look_->axisSensitivity : 1;
  send(ScriptedInput::axis(look_ ? look_->axisX : "Mouse X", yaw / scale));
  send(ScriptedInput::axis(look_ ? look_->axisY : "Mouse Y", -pitch / scale));
}

void Player::aimAndFire(const Seen& target, float dt, bool shoot) {
  // Engaging: down the sights, where the kick and the spread are smaller.
  setZoom(true);
  // The bot turns its intended view (the camera rig); the camera itself
  // jumps with each shot's kick and settles back on the rig.
  const Vec3 from = eye_->transform().position();
  const Vec3 d = target.aim - from;
  const float wantYaw = std::atan2(d.x, d.z) * kDeg;
  // Each shot kicks the view up before its ray leaves: aim that much low.
  const float wantPitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDeg + kickAllowance();
  const float yawErr = wrapDegrees(wantYaw - look_->yaw);
  const float pitchErr = wantPitch - look_->pitch;
  const float step = options_.turnRate * dt;
  turnBy(std::clamp(yawErr, -step, step), std::clamp(pitchErr, -step, step));
  // The round leaves along the barrel, which lags the view (sway) and jumps
  // with each kick, kicked up once more as it fires: the bot fires when that
  // line crosses the target, a narrower cone further out.
  Object* gun = heldGun();
  const Vec3 barrel = gun ? gun->transform().forward() : eye_->transform().forward();
  const float rawPitch = wantPitch - kickAllowance();
  const float shotYaw = std::atan2(barrel.x, barrel.z) * kDeg;
  const float shotPitch = -std::asin(std::clamp(barrel.y, -1.0f, 1.0f)) * kDeg - kickAllowance();
  const float yawOff = wrapDegrees(shotYaw - wantYaw), pitchOff = shotPitch - rawPitch;
  const float off = std::sqrt(yawOff * yawOff + pitchOff * pitchOff);
  const float cone = std::max(kMinCone, std::atan2(kTargetRadius, std::max(target.distance, 1.0f)) * kDeg);
  const int left = heldBullets();
  if (left < lastBullets_) {
    firedAt_ = engine_.time().timeSinceLevelLoad();
    if (options_.trace)
      std::fprintf(options_.trace, "t=%.2f shot at %s %.1f m away\n", engine_.time().timeSinceLevelLoad(),
                   target.root->name().c_str(), target.distance);
    dryPresses_ = 0;
    dryHold_ = 0;
    // A round went: let go of the trigger, and press again no sooner than
    // the gun can fire again (a press it refuses does nothing).
    if (firing_) {
      const auto* w = gun ? gun->getComponent<game::WeaponBehavior>() : nullptr;
      tapCooldown_ = std::max(kTapPause, w ? w->fireRate : 0.0f);
    }
  }
  lastBullets_ = left;
  tapCooldown_ -= dt;
  // A single-shot or burst gun fires on the press: a press it refused (the
  // gun still coming up, between rounds) is let go and pressed again.
  if (firing_) dryHold_ += dt;
  if (dryHold_ > kDryHold) {
    dryHold_ = 0;
    tapCooldown_ = kTapPause;
  }
  const bool wasFiring = firing_;
  setFire(shoot && off < cone && tapCooldown_ <= 0);
  if (firing_ && !wasFiring) ++dryPresses_;
}

void Player::setZoom(bool on) {
  if (on == zoomed_ || !bridge_) return;
  zoomed_ = on;
  bridge_->ZoomButtonCLicked(on);  // the aim button's press and release
}

void Player::trace(float t, const std::vector<Seen>& seen, const Seen* target) const {
  const PlayerController* me = bridge_->object().getComponent<PlayerController>();
  const Vec3 p = bridge_->object().transform().position();
  Object* gun = heldGun();
  auto* w = gun ? gun->getComponent<game::WeaponBehavior>() : nullptr;
  int alive = 0;
  for (const Seen& s : seen) alive += s.dead || s.extra ? 0 : 1;
  std::fprintf(options_.trace,
               "t=%.1f pos=(%.1f %.1f %.1f) hp=%.0f yaw=%.0f pitch=%.0f gun=%s clip=%d ammo=%d fire=%d zoom=%d "
               "stick=(%.1f %.1f) alive=%d target=%s d=%.1f: %s\n",
               t, p.x, p.y, p.z, me ? me->hitPoints : -1.0f, look_->yaw, look_->pitch,
               gun ? gun->name().c_str() : "-", w ? w->bulletsLeft : -1, w ? w->ammo : -1, firing_, zoomed_,
               stick_.x, stick_.y, alive, target ? target->root->name().c_str() : "-",
               target ? target->distance : 0.0f, doing_.c_str());
}

Object* Player::heldGun() const {
  WeaponRack* rack = bridge_ ? bridge_->weaponRack.get() : nullptr;
  if (!rack || rack->currentWeapon < 0 || rack->currentWeapon >= static_cast<int>(rack->weaponOrder.size()))
    return nullptr;
  return rack->weaponOrder[static_cast<size_t>(rack->currentWeapon)].get();
}

float Player::kickAllowance() const {
  Object* gun = heldGun();
  auto* w = gun ? gun->getComponent<game::WeaponBehavior>() : nullptr;
  if (!w || w->meleeSwingDelay > 0) return 0;
  // The kick moves the camera a tenth of the way to 1.5 to 2 times kickUp
  // (1.75 times more from the hip) before the ray is cast.
  return (zoomed_ ? kKickAllowance : kKickAllowance * 1.75f) * w->kickUp;
}

int Player::heldBullets() const {
  Object* gun = heldGun();
  auto* w = gun ? gun->getComponent<game::WeaponBehavior>() : nullptr;
  return w ? w->bulletsLeft : 0;
}

Vec3 Player::nextStepTo(Vec3 point) {
  // A player knows his way about the level: he walks the way round what
  // stands between, as the walkable ground runs, not into it.
  const NavSystem* nav = NavSystem::of(engine_);
  const Vec3 pos = bridge_->object().transform().position();
  const float now = engine_.time().timeSinceLevelLoad();
  if (nav && (now - routedAt_ > kRouteEvery || glm::distance(point, routedTo_) > kRouteMoved)) {
    routedAt_ = now;
    routedTo_ = point;
    route_.clear();
    Vec3 a, b;
    if (!nav->sampleNearest(pos, a, kRouteSnap) || !nav->sampleNearest(point, b, kRouteSnap) ||
        !nav->findPath(a, b, route_))
      route_.clear();
  }
  // Corners he has reached, the way's start among them, are behind him
  // for good: walking on from one must not turn him back to it.
  while (!route_.empty() &&
         glm::length(Vec2{route_.front().x - pos.x, route_.front().z - pos.z}) <= kCornerReached)
    route_.erase(route_.begin());
  return route_.empty() ? point : route_.front();
}

void Player::walkTowards(Vec3 point, float dt) {
  const Vec3 from = eye_->transform().position();
  const Vec3 step = nextStepTo(point);
  const Vec3 d = Vec3{step.x, from.y, step.z} - from;
  const float wantYaw = std::atan2(d.x, d.z) * kDeg;
  const float yawErr = wrapDegrees(wantYaw - look_->yaw);
  const float turn = options_.turnRate * dt;
  turnBy(std::clamp(yawErr, -turn, turn), std::clamp(-look_->pitch, -turn, turn));
  setFire(false);
  setZoom(false);

  // Blocked by something: step aside for a moment, then carry on.
  const Vec3 pos = bridge_->object().transform().position();
  const float moved = glm::length(Vec2{pos.x - lastPos_.x, pos.z - lastPos_.z});
  lastPos_ = pos;
  if (sideStepFor_ > 0) {
    sideStepFor_ -= dt;
    setStick(sideSign_, 0.3f);
    return;
  }
  if (stick_.y > 0 && moved < 0.5f * dt) {
    stuckFor_ += dt;
    if (stuckFor_ > kStuckTime) {
      stuckFor_ = 0;
      sideStepFor_ = kSideStepTime;
      sideSign_ = -sideSign_;
      bridge_->JumpButtonCLicked(true);
      return;
    }
  } else {
    stuckFor_ = 0;
  }
  setStick(0, std::abs(yawErr) < kWalkCone ? 1.0f : 0.0f);
}

void Player::stepToward(Vec3 point) {
  const Vec3 pos = bridge_->object().transform().position();
  Vec2 d{point.x - pos.x, point.z - pos.z};
  const float len = glm::length(d);
  if (len < 0.4f) {
    setStick(0, 0);
    return;
  }
  d /= len;
  // The stick is in the view's frame: forward along the yaw, right across it.
  const float yaw = look_->yaw / kDeg;
  const Vec2 forward{std::sin(yaw), std::cos(yaw)}, right{std::cos(yaw), -std::sin(yaw)};
  setStick(glm::dot(d, right), glm::dot(d, forward));
}

void Player::fight(const Seen& target, const std::vector<Seen>& seen, float dt) {
  const PlayerController* me = bridge_->object().getComponent<PlayerController>();
  const float hp = me ? me->hitPoints : 100;
  const bool empty = heldBullets() <= 0;
  // Outgunned, or caught with an empty clip inside a soldier's fire range:
  // back into cover while still facing them, and reload there.
  const bool exposed =
      outgunned(seen, hp, hpLossRate_, sniperLevel_) || (empty && target.distance < kSoldierFireRange + 4);
  PhysicsSystem* world = PhysicsSystem::of(engine_);
  if (exposed && world && coverFor_ <= 0) {
    cover_ = coverFrom(*world, eye_->transform().position(), seen, &bridge_->object(), sniperLevel_);
    coverFor_ = kCoverHold;
  }
  coverFor_ -= dt;
  const Vec3 pos = bridge_->object().transform().position();
  if (exposed && glm::length(Vec2{cover_.x - pos.x, cover_.z - pos.z}) > kCoverReached) {
    stepToward(cover_);
    doing_ = "taking cover from " + target.root->name();
  } else if (!sniperLevel_ && target.distance > kCloseIn && hp > kHoldBelowHealth) {
    // Too far for the kick's scatter to land on a head: closer first, round
    // whatever stands in the way.
    walkTowards(target.aim, dt);
    doing_ = "closing in on " + target.root->name();
    closingOn_ = target.root;
    return;
  } else {
    setStick(0, 0);
    doing_ = "shooting at " + target.root->name();
    closingOn_ = nullptr;
  }
  aimAndFire(target, dt, !empty);
}

Object* Player::healthNearby() const {
  const Vec3 pos = bridge_->object().transform().position();
  Object* best = nullptr;
  float bestD = kHealthWalk;
  for (game::PickWeaponFromGround* p : engine_.findComponents<game::PickWeaponFromGround>()) {
    if (!p->isHealth || !p->object().activeInHierarchy()) continue;
    const Vec3 at = p->object().transform().position();
    const float d = glm::length(Vec2{at.x - pos.x, at.z - pos.z});
    if (d < bestD) {
      bestD = d;
      best = &p->object();
    }
  }
  return best;
}

float Player::bestInRack(float distance) const {
  WeaponRack* rack = bridge_ ? bridge_->weaponRack.get() : nullptr;
  float best = 0;
  if (!rack) return best;
  for (const ObjectRef& g : rack->weaponOrder)
    if (const auto* w = g.get() ? g->getComponent<game::WeaponBehavior>() : nullptr)
      best = std::max(best, killsPerSecond(*w, distance));
  return best;
}

void Player::noteStill(float t, bool enemiesAlive, float dt) {
  const Vec3 pos = bridge_->object().transform().position();
  // Standing still is standing idle: neither moving nor firing.
  const bool firing = engine_.time().timeSinceLevelLoad() - firedAt_ < kStillFiring;
  if (!enemiesAlive || firing || glm::length(Vec2{pos.x - stillAt_.x, pos.z - stillAt_.z}) > 1.0f) {
    stillAt_ = pos;
    stillFor_ = 0;
    stillTraced_ = false;
    return;
  }
  stillFor_ += dt;
  longestStill_ = std::max(longestStill_, stillFor_);
  if (stillFor_ > kStillLimit && !stillTraced_ && options_.trace) {
    stillTraced_ = true;
    std::fprintf(options_.trace, "t=%.1f still for %.0f s: %s\n", t, stillFor_, doing_.c_str());
  }
}

// Reloads an empty clip, or a low one while no enemy is near, and changes
// guns: off one that cannot shoot, and to the one that suits the range.
void Player::tendGun(float nearestSeen, float fightDistance) {
  switchCooldown_ -= options_.frameTime;
  game::WeaponBehavior* gun = nullptr;
  Object* held = heldGun();
  if (held) gun = held->getComponent<game::WeaponBehavior>();
  if (!gun) return;
  // A gun just drawn gets time to come up before it is judged or reloaded.
  if (held != lastGun_) {
    lastGun_ = held;
    heldFor_ = 0;
    dryPresses_ = 0;
    dryHold_ = 0;
  }
  heldFor_ += options_.frameTime;
  if (heldFor_ < kDrawGrace) return;
  // A gun that will not shoot for this player (a knife, empty, or one whose
  // trigger taps do nothing) is swapped for the next.
  // Zombies take ten bullets each and strike from close by: against them a
  // slow single-shot gun is no use either.
  const bool tooSlow = game::MainMenuShooting::modeNum == 3 && gun->fireRate > kSlowAgainstZombies;
  const bool useless = gun->unarmed || gun->meleeSwingDelay > 0 || (gun->bulletsLeft <= 0 && gun->ammo <= 0) ||
                       dryPresses_ > kDryPresses || tooSlow;
  // The gun that suits the range, when there is a moment to change: the
  // next-gun button walks the rack until it is in hand.
  const bool better = nearestSeen > kSwitchRange &&
                      bestInRack(fightDistance) > kBetterGun * killsPerSecond(*gun, fightDistance);
  if ((useless || better) && switchCooldown_ <= 0 && !gun->reloadState) {
    dryPresses_ = 0;
    dryHold_ = 0;
    // The next-gun button of whichever layout is up.
    switchCooldown_ = 2;
    for (const char* path : {"Player/TouchControls/A/NextGun", "Player/TouchControls/B/NextGun"})
      if (clickButton(engine_, path)) break;
    return;
  }
  const bool low = gun->bulletsLeft < gun->bulletsPerClip * kLowClip;
  const bool due = gun->bulletsLeft <= 0 || (nearestSeen > kCalmRange && low);
  if (due && gun->ammo > 0 && !bridge_->reloadPress && !gun->reloadState) {
    setFire(false);
    bridge_->ReloadButtonCLicked();
  }
}

Outcome Player::play() {
  Outcome out;
  const int cashBefore = store().getInt("CurrentCash");
  const float dt = options_.frameTime;
  const bool sniper = sniperLevel_;
  float t = 0;
  while (t < options_.maxSeconds) {
    bridge_ = game::InputControl::ins.get();
    if (bridge_) {
      look_ = bridge_->object().getComponent<LookController>();
      eye_ = nullptr;
      if (look_ && look_->cameraRig) eye_ = look_->cameraRig.get();
      if (eye_ && eye_->childCount() > 0) eye_ = eye_->child(0);
    }
    if (panelShown(game::gamecontroller::kCompletePanel)) {
      out.win = true;
      break;
    }
    if (panelShown(game::gamecontroller::kFailPanel)) {
      out.fail = true;
      break;
    }
    const bool playing = bridge_ && look_ && eye_ && !options_.standStill && engine_.timeScale() > 0.5f;
    if (playing && !autoFireChecked_) {
      // Auto-fire shoots whenever the crosshair crosses an enemy; the bot
      // taps the trigger itself, so it switches it off on the HUD.
      autoFireChecked_ = true;
      if (Object* tick = engine_.findByName("LevelHUD/HUDCanvas/AutoFire/Tick"); tick && tick->activeInHierarchy())
        clickButton(engine_, "LevelHUD/HUDCanvas/AutoFire");
    }
    if (playing) {
      std::vector<Seen> seen = look();
      int alive = 0;
      float nearestSeen = 1e9f;
      for (const Seen& s : seen) {
        if (s.dead) continue;
        if (s.visible) nearestSeen = std::min(nearestSeen, s.distance);
        if (s.extra) continue;
        ++alive;
        watch_.observe(*s.root, s.visible, t);
      }
      const PlayerController* me = bridge_->object().getComponent<PlayerController>();
      const float hp = me ? me->hitPoints : 100;
      hpMarkAge_ += dt;
      if (hpMarkAge_ >= 1) {
        hpLossRate_ = std::max(0.0f, hpMark_ - hp) / hpMarkAge_;
        hpMark_ = hp;
        hpMarkAge_ = 0;
      }
      // The far one he is walking to stays his target while it is in sight:
      // a glance at another far one, or one that shows up while this one
      // slips behind a trunk, must not turn him round.
      const Seen* target = pickTarget(seen, closingOn_ ? closingOn_ : targetRoot_);
      targetRoot_ = target ? target->root : nullptr;
      if (options_.trace && engine_.time().frameCount % 30 == 0) trace(t, seen, target);
      Object* health = hp < kHealthBelow && nearestSeen > kSoldierFireRange ? healthNearby() : nullptr;
      // Closing in on a far soldier, it keeps to him while the ground hides
      // him, rather than turning to another far one that shows up.
      const Seen* closing = nullptr;
      for (const Seen& s : seen)
        if (s.root == closingOn_ && !s.dead) closing = &s;
      if (!closing) closingOn_ = nullptr;
      if (target && closing && !closing->visible && target->distance > kCloseIn) {
        walkTowards(closing->aim, dt);
        doing_ = "closing in on " + closing->root->name() + " out of sight";
      } else if (target) {
        unseenFor_ = 0;
        fight(*target, seen, dt);
      } else if (health) {
        // Hurt and nobody in reach: the health pickup first.
        unseenFor_ += dt;
        walkTowards(health->transform().position(), dt);
        doing_ = "fetching health";
      } else {
        const Seen* nearest = nullptr;
        for (const Seen& s : seen)
          if (!s.dead && (!nearest || s.distance < nearest->distance)) nearest = &s;
        // Hurt, it lets them come to it for a while rather than walk into
        // their fire; on a sniper level it first waits where it stands. Then
        // it moves as a desktop player can (the keys walk with the stick hidden).
        const bool hurt = hp < kHoldBelowHealth;
        unseenFor_ += dt;
        // A sniper within his range has stopped for good: waiting for him
        // to come is waiting for ever.
        const bool coming = nearest && nearest->distance > kSniperFireRange;
        const bool waiting =
            (sniper && coming && unseenFor_ < kSniperPatience) || (hurt && unseenFor_ < kHurtPatience);
        if (nearest && !waiting) {
          walkTowards(nearest->aim, dt);
          doing_ = "walking to " + nearest->root->name() + " out of sight";
        } else if (nearest) {
          // A sniper holds his ground and turns to where the enemy stands.
          setStick(0, 0);
          aimAndFire(*nearest, dt, /*shoot=*/false);
          doing_ = hurt ? "hurt, letting them come" : "holding for a shot";
        } else {
          setStick(0, 0);
          setFire(false);
          turnBy(0, 0);
          doing_ = "no enemy left";
        }
      }
      float fightDistance = kSoldierFireRange;
      if (target) fightDistance = target->distance;
      else if (!seen.empty())
        for (const Seen& s : seen)
          if (!s.dead) fightDistance = std::min(fightDistance, s.distance);
      tendGun(nearestSeen, fightDistance);
      noteStill(t, alive > 0, dt);
    } else if (bridge_) {
      setFire(false);
      setStick(0, 0);
      turnBy(0, 0);
      // Standing still, the trace still tells who comes for him.
      if (options_.standStill && look_ && eye_ && options_.trace && engine_.time().frameCount % 30 == 0) {
        doing_ = "standing still";
        const std::vector<Seen> seen = look();
        const Seen* nearest = nullptr;
        for (const Seen& s : seen)
          if (!s.dead && (!nearest || s.distance < nearest->distance)) nearest = &s;
        trace(t, seen, nearest);
      }
    }
    engine_.frame(dt);
    t += dt;
  }
  setFire(false);
  setZoom(false);
  setStick(0, 0);
  turnBy(0, 0);
  look();
  out.seconds = t;
  out.kills = kills_;
  out.longestStill = longestStill_;
  out.stuckEnemies = watch_.stuck();
  // Given up on, standing in one spot or with an enemy nobody can reach.
  out.stuck = !out.win && !out.fail && (stillFor_ > kStillLimit || !out.stuckEnemies.empty());
  out.cash = store().getInt("CurrentCash") - cashBefore;
  if (out.win && options_.pressNext) {
    if (game::gamecontroller* gc = game::gamecontroller::instance.get())
      if (Object* panel = gc->main_menu[game::gamecontroller::kCompletePanel].get())
        if (Object* next = panel->find("Next")) clickButton(engine_, next->path().c_str());
    engine_.frame(dt);  // the load happens after this frame
  }
  return out;
}

}  // namespace

Outcome playLevel(Engine& engine, const Options& options) {
  if (!options.input) return {};
  Player p(engine, options);
  return p.play();
}

bool startFromMenu(Engine& engine, int mode, int level, float frameTime, std::string* failedAt) {
  static constexpr const char* kModes[] = {"Easy", "Challenge", "Zombie"};
  if (mode < 1 || mode > 3) {
    if (failedAt) *failedAt = "a mode button for mode " + std::to_string(mode);
    return false;
  }
  if (engine.scenes().currentIndex() != kMenuScene) {
    if (!engine.scenes().loadSceneNow(kMenuScene).empty()) return false;
    stepFor(engine, kMenuPause, frameTime);
  }
  // The day's reward greets a new day's first visit over the menu.
  if (clickButton(engine, "MenuCanvas/DailyReward/Window/Claim")) stepFor(engine, kMenuPause, frameTime);
  const std::string taps[] = {
      "MenuCanvas/MainMenu/Play",
      std::string("MenuCanvas/ModePanel/") + kModes[mode - 1],
      "MenuCanvas/LevelSelection/Grid/Level" + std::to_string(level) + "/Unlocked",
      "MenuCanvas/GunSelection/Guns/GunPanel/SelectButton",
  };
  for (const std::string& path : taps) {
    if (!clickButton(engine, path.c_str())) {
      if (failedAt) *failedAt = path;
      return false;
    }
    stepFor(engine, kMenuPause, frameTime);
  }
  return true;
}

void stepFor(Engine& engine, float seconds, float frameTime) {
  for (int i = 0, n = static_cast<int>(seconds / frameTime + 0.5f); i < n; ++i) engine.frame(frameTime);
}

bool clickButton(Engine& engine, const char* path) {
  Object* o = engine.findByName(path);
  if (!o || !o->activeInHierarchy()) return false;
  Button* b = o->getComponent<Button>();
  if (!b || !b->enabled() || !b->interactable()) return false;
  // A finger's tap on the button: press, then release over it.
  ui::Pointer finger;
  finger.id = 7;
  if (!b->pointerDown(finger)) return false;
  b->pointerUp(finger, true);
  return true;
}

}  // namespace fo::bot
