/*
 * Pins down the order in which the engine runs component callbacks and the rules around it:
 * activation, enabling, delayed destruction, lookup, transforms, named calls and failing
 * callbacks. Recorder components write their callbacks into a journal shared by the whole program,
 * and the tests compare that journal after stepping a known number of frames. The order of entries
 * matters as much as their presence.
 */
#include <gtest/gtest.h>

#include <map>

#include "recorder.h"

namespace fo::test {
namespace {

class Lifecycle : public ::testing::Test {
 protected:
  // The journal lives outside the engine, so entries from an earlier test would remain without
  // this.
  void SetUp() override { journal().clear(); }
  Engine engine;
};

// The label is set after the component is added. On an active object, create and enable have
// already been written under the default "r" by then; on an inactive one nothing has run yet, so
// every entry carries the label.
Recorder& addRecorder(Object& o, const std::string& label) {
  auto& r = o.addComponent<Recorder>();
  r.label = label;
  return r;
}

TEST_F(Lifecycle, CreationEnablingFirstFrameAndDestructionComeInOrder) {
  Object& o = engine.createObject("A");
  Recorder& r = o.addComponent<Recorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable"}));
  stepFrames(engine, 1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable", "r.start", "r.tick"}));
  EXPECT_EQ(r.lateTicks, 1);

  // The reference doesn't keep the object alive: it turns false once the object is really gone,
  // which makes it usable where a raw pointer would dangle.
  ObjectRef ref = o.ref();
  engine.destroy(&o);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  stepFrames(engine, 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal().back(), "r.destroy");
  EXPECT_EQ(journal()[journal().size() - 2], "r.disable");
}

TEST_F(Lifecycle, InactiveObjectsWakeWithCreateThenEnable) {
  Object& parent = engine.createObject("P");
  parent.setActive(false);
  Object& child = engine.createObject("C", &parent);
  Recorder& r = addRecorder(child, "c");
  stepFrames(engine, 2);
  EXPECT_TRUE(journal().empty()) << "nothing runs under an inactive parent";
  EXPECT_EQ(r.ticks, 0);

  parent.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"c.create", "c.enable"}));
  stepFrames(engine, 1);
  EXPECT_EQ(r.ticks, 1);

  parent.setActive(false);
  EXPECT_EQ(journal().back(), "c.disable");
  stepFrames(engine, 3);
  EXPECT_EQ(r.ticks, 1);
  parent.setActive(true);
  EXPECT_EQ(journal().back(), "c.enable") << "start and create run only once";
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabled) {
  Object& o = engine.createObject("A");
  // With the object inactive, the component can be disabled before any callback runs. On an active
  // object, enable would already be in the journal.
  o.setActive(false);
  Recorder& r = addRecorder(o, "d");
  r.setEnabled(false);
  o.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"d.create"}));
  stepFrames(engine, 1);
  EXPECT_EQ(r.ticks, 0);
  r.setEnabled(true);
  stepFrames(engine, 1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"d.create", "d.enable", "d.start", "d.tick"}));
}

// Made by another component's frame tick: its first frame comes the frame after.
class Spawner : public Component {
 public:
  static void describe(TypeBuilder<Spawner>& t) { t.name("Spawner"); }
  Recorder* spawned = nullptr;
  void onTick() override {
    // Spawns once only, so later frames neither add objects nor replace the pointer that the test
    // reads.
    if (spawned) return;
    spawned = &engine().createObject("Spawned").addComponent<Recorder>();
    spawned->label = "s";
  }
};

TEST_F(Lifecycle, ObjectsMadeDuringTicksStartNextFrame) {
  Spawner& sp = engine.createObject("Spawner").addComponent<Spawner>();
  stepFrames(engine, 1);
  ASSERT_NE(sp.spawned, nullptr);
  EXPECT_EQ(sp.spawned->ticks, 0) << "not ticked in the phase that made it";
  // Created and enabled at once (before its label was set), started later.
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable"}));
  stepFrames(engine, 1);
  EXPECT_EQ(sp.spawned->ticks, 1);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  Object& o = engine.createObject("A");
  ObjectRef ref = o.ref();
  engine.destroy(&o, 1.0f);
  // A frame is 1/60 s, and half speed makes it 1/120 s of game time. After 100 frames 0.83 s have
  // passed, after 125 about 1.04 s, so the one-second delay ends in the second batch.
  engine.setTimeScale(0.5f);
  stepFrames(engine, 100);  // 0.83 s of game time
  EXPECT_TRUE(ref);
  stepFrames(engine, 25);   // past 1 s
  EXPECT_FALSE(ref);
}

// Asked for out of time order, twice for one object, and once for an object
// gone before its time: each goes when due, those due in one frame in the
// order they were asked for.
TEST_F(Lifecycle, DelayedDestroysGoWhenDueThoseDueTogetherInTheOrderAsked) {
  struct Ask {
    const char* label;
    float delay;
  };
  const Ask asks[] = {{"late", 0.5f}, {"b", 0.2f}, {"early", 0.1f}, {"c", 0.2f}, {"b", 0.3f}, {"gone", 0.15f}};
  std::map<std::string, Object*> made;
  for (const Ask& a : asks) {
    // A reference to the map's slot, which is null the first time a label is seen. The second "b"
    // finds its object there and only adds another request for it.
    Object*& o = made[a.label];
    if (!o) addRecorder(*(o = &engine.createObject(a.label)), a.label);
    engine.destroy(o, a.delay);
  }
  // Asked for without a delay while the 0.15 s request is still pending, so that request later
  // comes due for an object that no longer exists.
  engine.destroy(made["gone"]);
  stepFrames(engine, 1);
  // Picks out the destroy entries in journal order and strips the eight characters of ".destroy",
  // leaving the labels.
  const auto destroyed = [] {
    std::vector<std::string> out;
    for (const std::string& j : journal())
      if (j.ends_with(".destroy")) out.push_back(j.substr(0, j.size() - 8));
    return out;
  };
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"gone"}));
  // Seven frames in all. The 0.1 s request is due, the 0.2 s ones are not.
  stepFrames(engine, 6);  // 0.117 s
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"gone", "early"}));
  stepFrames(engine, 7);  // 0.233 s
  // Both were due at 0.2 s and fall in the same frame; b comes first because it was asked for
  // first.
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"gone", "early", "b", "c"}));
  stepFrames(engine, 12);  // 0.433 s: b's second ask finds it gone
  // The size stays at four, so neither b's 0.3 s request nor the leftover one for "gone" destroyed
  // anything twice.
  EXPECT_EQ(destroyed().size(), 4u);
  stepFrames(engine, 5);  // 0.517 s
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"gone", "early", "b", "c", "late"}));
}

TEST_F(Lifecycle, FindsByNameTagTypeAndComponentsUpAndDown) {
  Object& root = engine.createObject("Root");
  Object& gun = engine.createObject("Gun", &root);
  Object& muzzle = engine.createObject("Muzzle", &gun);
  muzzle.tag = "Fx";
  Object& hidden = engine.createObject("Hidden", &root);
  hidden.tag = "Fx";
  hidden.setActive(false);
  Recorder& deep = addRecorder(muzzle, "m");

  EXPECT_EQ(engine.findByName("Muzzle"), &muzzle);
  EXPECT_EQ(engine.findByName("Root/Gun/Muzzle"), &muzzle);
  EXPECT_EQ(engine.findByName("Hidden"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(engine.findByName("Hidden", true), &hidden);
  EXPECT_EQ(engine.findWithTag("Fx"), &muzzle);
  // Hidden has the same tag but is inactive, so only the muzzle counts.
  EXPECT_EQ(engine.findAllWithTag("Fx").size(), 1u);
  EXPECT_EQ(root.find("Gun/Muzzle"), &muzzle);
  EXPECT_EQ(muzzle.find("../.."), &root);
  EXPECT_EQ(root.getComponentInChildren<Recorder>(), &deep);
  // The search upwards starts at the object itself, which is why the muzzle finds its own
  // Recorder. The gun doesn't, since the only one lies below it.
  EXPECT_EQ(muzzle.getComponentInParent<Recorder>(), &deep);
  EXPECT_EQ(gun.getComponentInParent<Recorder>(), nullptr);
  EXPECT_EQ(engine.findComponent<Recorder>(), &deep);
  EXPECT_EQ(muzzle.path(), "Root/Gun/Muzzle");
}

TEST_F(Lifecycle, TransformHierarchyComposesAndReparentsKeepingWorldPose) {
  Object& a = engine.createObject("A");
  Object& b = engine.createObject("B", &a);
  a.transform().setLocalPosition({10, 0, 0});
  a.transform().setEulerAngles({0, 90, 0});
  b.transform().setLocalPosition({0, 0, 1});  // one unit along A's forward (world +x)
  // A's quarter turn points B's local +z along world +x, so B stands at 10 + 1 = 11. The same turn
  // carries A's right side from +x to -z.
  const Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(b.transform().forward().x, 1, 1e-4);
  EXPECT_NEAR(a.transform().right().z, -1, 1e-4);

  // With no parent left, local and world pose are the same, so B's local values must now show the
  // 11 and the 90 degrees it had in the world. It also becomes the second root.
  b.setParent(nullptr);
  EXPECT_NEAR(b.transform().localPosition().x, 11, 1e-4);
  EXPECT_NEAR(b.transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(engine.roots().size(), 2u);
}

TEST_F(Lifecycle, EulerPitchBelowZeroLooksUp) {
  Object& cam = engine.createObject("Cam");
  cam.transform().setEulerAngles({-30, 0, 0});
  // The sine of 30 degrees is 0.5, so a bound of 0.4 leaves room for rounding while still fixing
  // the sign.
  EXPECT_GT(cam.transform().forward().y, 0.4f);
  cam.transform().setEulerAngles({30, 0, 0});
  EXPECT_LT(cam.transform().forward().y, -0.4f);
}

TEST_F(Lifecycle, NamedOperationsWithArgumentsAndRefusals) {
  Object& o = engine.createObject("A");
  Recorder& r = addRecorder(o, "x");
  // Drops the create and enable entries, leaving only what the calls below write.
  journal().clear();
  EXPECT_EQ(o.call("Ping"), 1);
  EXPECT_EQ(o.call("Say", std::string("hi")), 1);
  // A refused call returns 0 and must leave no trace; the journal check below would show an extra
  // entry.
  EXPECT_EQ(o.call("Say", 3), 0) << "an int does not fit a string operation";
  EXPECT_EQ(o.call("Nope"), 0);
  EXPECT_EQ(journal(), (std::vector<std::string>{"x.ping", "x.say hi"}));
  EXPECT_EQ(r.pings, 1);
}

TEST_F(Lifecycle, AFailingCallbackIsLoggedOnceAndTheFrameGoesOn) {
  std::vector<std::string> logged;
  auto old = log::setSink([&](log::Level, std::string_view m) { logged.emplace_back(m); });
  Object& o = engine.createObject("Bad");
  o.addComponent<Faulty>();
  Recorder& r = addRecorder(engine.createObject("Good"), "g");
  stepFrames(engine, 5);
  // Put back before the ASSERT, which can leave the test early. The sink holds a reference to the
  // local vector and must not outlive it.
  log::setSink(old);
  EXPECT_EQ(r.ticks, 5) << "the other component still ticks";
  // Five frames gave the faulty tick five chances to fail, yet only one message is expected.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Bad Faulty frame tick"), std::string::npos) << logged[0];
}

}  // namespace
}  // namespace fo::test
