/*
 * Folds the game's state into one 64-bit number and prints it at intervals, so that two runs can
 * be compared line by line. stateHash() feeds the frame count, game time, object tree, health
 * values, counters and store through one running hash, where order matters. StateHashPrinter hooks
 * into the engine's render step, and finish() covers the last frame.
 */
#include "app/state_hash.h"

#include <bit>
#include <cinttypes>
#include <string_view>

#include "game/enemies/enemy_ai_manager.h"
#include "game/enemies/skeleton_controll.h"
#include "game/flow/gamecontroller.h"
#include "platform/fps/player_controller.h"
#include "platform/store/current_store.h"

namespace fo::app {
namespace {

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void bytes(const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= static_cast<const unsigned char*>(p)[i];
      h *= 0x100000001b3ull;
    }
  }
  // The length keeps neighbouring texts apart: "ab" then "c" would otherwise feed the same bytes
  // as "a" then "bc".
  void text(std::string_view s) {
    bytes(s.data(), s.size());
    u64(s.size());
  }
  void u64(uint64_t v) { bytes(&v, sizeof v); }
  void f32(float v) { u64(std::bit_cast<uint32_t>(v == 0 ? 0.0f : v)); }  // -0 and 0 are one state
};

void object(Fnv& f, const Object& o) {
  f.text(o.name());
  f.u64(o.activeSelf());
  const Vec3 p = o.transform().position();
  const Quat r = o.transform().rotation();
  for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z}) f.f32(v);
  // The child count records the shape of the tree: a parent with one child hashes differently from
  // two siblings with the same values.
  f.u64(o.childCount());
  for (const Object* c : o.children()) object(f, *c);
}

}  // namespace

uint64_t stateHash(const Engine& engine) {
  Fnv f;
  f.u64(engine.time().frameCount);
  f.f32(engine.time().gameTime);
  for (const Object* root : engine.roots()) object(f, *root);
  for (const auto* e : engine.findComponents<game::EnemyAIManager>(true)) f.f32(e->enemyHealth);
  for (const auto* z : engine.findComponents<game::skeletonControll>(true)) f.f32(z->enemyHealth);
  for (const auto* p : engine.findComponents<PlayerController>(true)) f.f32(p->hitPoints);
  using gc = game::gamecontroller;
  for (int counter : {gc::total_, gc::currentEnemyInLevel, gc::headShotCounter, gc::bodyShotCounter})
    f.u64(static_cast<uint64_t>(counter));
  // The store keeps no order, so its entries are summed, not chained.
  uint64_t stored = 0;
  // Each entry gets a hash of its own, and since addition ignores order, the sum is the same
  // however the store walks its entries.
  store().forEach([&](std::string_view key, int32_t value) {
    Fnv entry;
    entry.text(key);
    entry.u64(static_cast<uint32_t>(value));
    stored += entry.h;
  });
  f.u64(stored);
  return f.h;
}

StateHashPrinter::StateHashPrinter(Engine& engine, int every, std::FILE* out)
    : engine_(engine), every_(every), out_(out) {
  engine_.addSystem(this, 1000);  // after every other system's render work
}

StateHashPrinter::~StateHashPrinter() { engine_.removeSystem(this); }

void StateHashPrinter::onRender() {
  // `every` is a divisor here and must not be zero.
  if (engine_.time().frameCount % static_cast<uint64_t>(every_) == 0) print();
}

void StateHashPrinter::finish() {
  // With `every` at 30, a run ending at frame 100 gets a last line for 100, while one ending at 90
  // gets no second line. A lastPrinted_ of 0 stands for nothing printed yet.
  if (lastPrinted_ != engine_.time().frameCount || lastPrinted_ == 0) print();
}

void StateHashPrinter::print() {
  lastPrinted_ = engine_.time().frameCount;
  std::fprintf(out_, "hash frame=%" PRIu64 " %016" PRIx64 "\n", lastPrinted_, stateHash(engine_));
}

}  // namespace fo::app
