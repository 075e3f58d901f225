#include "world_fixture.h"

#include <algorithm>

#include "platform/engine/type_info.h"
#include "platform/physics/character_motor.h"

namespace fo::test {
namespace {

// Counts the contacts its object is told about, by the other object's name.
class ContactLog : public Component {
 public:
  int enters = 0, stays = 0, exits = 0, collisions = 0;
  std::vector<std::string> seen;  // "enter A", "exit A", "hit A"
  float lastImpulse = 0;
  static void describe(TypeBuilder<ContactLog>& t) { t.name("ContactLog"); }
  void onTriggerEnter(Collider& c) override {
    ++enters;
    seen.push_back("enter " + c.object().name());
  }
  void onTriggerStay(Collider&) override { ++stays; }
  void onTriggerExit(Collider& c) override {
    ++exits;
    seen.push_back("exit " + c.object().name());
  }
  void onCollisionEnter(const Collision& c) override {
    ++collisions;
    lastImpulse = c.impulse;
    seen.push_back("hit " + c.object->name());
  }
};

class Contacts : public PhysicsTest {
 protected:
  // A 2 m trigger cube at the origin and a kinematic visitor left of it.
  Contacts()
      : volume(box("Volume", {0, 0, 0}, {2, 2, 2})),
        visitor(box("Visitor", {-5, 0, 0}, {0.5f, 0.5f, 0.5f})) {
    volume.getComponent<BoxCollider>()->isTrigger = true;
    visitor.addComponent<RigidBody>().isKinematic = true;
    volumeLog = &volume.addComponent<ContactLog>();
    visitorLog = &visitor.addComponent<ContactLog>();
  }
  void walk(int frames, float perFrame) {
    for (int i = 0; i < frames; ++i) {
      visitor.transform().translate({perFrame, 0, 0}, true);
      steps(1);
    }
  }
  Object& volume;
  Object& visitor;
  ContactLog* volumeLog;
  ContactLog* visitorLog;
};

TEST_F(Contacts, VisitorPassingThroughAVolumeEntersStaysAndLeavesOnce) {
  walk(100, 0.1f);  // from x = -5 to x = 5, inside for |x| < 1.25
  for (ContactLog* log : {volumeLog, visitorLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
    EXPECT_GE(log->stays, 22);
    EXPECT_LE(log->stays, 26);
  }
  EXPECT_EQ(volumeLog->seen, (std::vector<std::string>{"enter Visitor", "exit Visitor"}));
  EXPECT_EQ(visitorLog->seen, (std::vector<std::string>{"enter Volume", "exit Volume"}));
}

struct EndCase {
  const char* what;
  bool visitorEnds;  // else the trigger ends
  void (*end)(Object&, Engine&);
};

class ContactEnd : public Contacts, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ContactEnd, TheSideThatStaysIsToldOneExit) {
  const EndCase& c = GetParam();
  visitor.transform().setPosition({0, 0, 0});
  steps(2);
  ASSERT_EQ(volumeLog->enters, 1);
  ContactLog* stays = c.visitorEnds ? volumeLog : visitorLog;
  c.end(c.visitorEnds ? visitor : volume, engine);
  steps(3);
  EXPECT_EQ(stays->exits, 1);
  EXPECT_EQ(stays->enters, 1) << "no new enter after the end";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEnd,
    ::testing::Values(
        EndCase{"VisitorDestroyed", true, [](Object& o, Engine& e) { e.destroy(&o); }},
        EndCase{"VisitorDeactivated", true, [](Object& o, Engine&) { o.setActive(false); }},
        EndCase{"VisitorColliderDisabled", true, [](Object& o, Engine&) { o.getComponent<BoxCollider>()->setEnabled(false); }},
        EndCase{"TriggerDestroyed", false, [](Object& o, Engine& e) { e.destroy(&o); }},
        EndCase{"TriggerDisabled", false, [](Object& o, Engine&) { o.getComponent<BoxCollider>()->setEnabled(false); }}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.what); });

// Moves its object by `step` a frame for `frames` frames: with its
// CharacterMotor when it has one, as the player's controller does.
class Mover : public Component {
 public:
  Vec3 step{0, 0, 0};
  int frames = 0;
  static void describe(TypeBuilder<Mover>& t) { t.name("Mover"); }
  void onTick() override {
    if (frames <= 0) return;
    --frames;
    if (CharacterMotor* m = object().getComponent<CharacterMotor>()) m->move(step);
    else transform().translate(step, true);
  }
};

// What comes into a volume standing on a floor: a crate that falls in and
// goes to sleep there, a kinematic body carried in, a player's capsule
// walked in by its motor. Each is told of the volume once on the way in and
// every step while it is inside, asleep or not, and the volume hears one
// exit when it is destroyed there; a second one made in its place is a new
// visitor.
struct InsideCase {
  const char* what;
  Object& (*make)(PhysicsTest&, Vec3 at);
  Vec3 from;   // where it is made, outside the volume
  bool sleeps; // comes to rest asleep inside
};

class VisitorInside : public PhysicsTest, public ::testing::WithParamInterface<InsideCase> {
 protected:
  VisitorInside() {
    box("Floor", {0, -1.4f, 0}, {20, 1, 20});  // its top is 0.1 m inside the volume
    volume.getComponent<BoxCollider>()->isTrigger = true;
    volumeLog = &volume.addComponent<ContactLog>();
  }
  static int count(const std::vector<std::string>& seen, const std::string& what) {
    return static_cast<int>(std::count(seen.begin(), seen.end(), what));
  }
  Object& volume = box("Volume", {0, 0, 0}, {2, 2, 2});
  ContactLog* volumeLog;
};

TEST_P(VisitorInside, IsToldOnceInEveryStepInsideAndOnceOut) {
  const InsideCase& c = GetParam();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first visitor" : "the one made after it");
    Object& visitor = c.make(*this, c.from);
    ContactLog& log = visitor.addComponent<ContactLog>();
    steps(c.sleeps ? 300 : 60);
    if (c.sleeps) {
      const RigidBody* rb = visitor.getComponent<RigidBody>();
      ASSERT_TRUE(rb && rb->sleeping()) << "it went to sleep inside";
    }
    ASSERT_LT(std::abs(visitor.transform().position().x), 0.5f) << "it came in";
    EXPECT_EQ(count(log.seen, "enter Volume"), 1);
    const int stays = log.stays;
    const int volumeStays = volumeLog->stays;
    steps(10);
    EXPECT_EQ(log.stays - stays, 10) << "one stay a step";
    EXPECT_GE(volumeLog->stays - volumeStays, 10);
    EXPECT_EQ(count(log.seen, "exit Volume"), 0);

    const std::string name = visitor.name();
    engine.destroy(&visitor);
    steps(3);
    EXPECT_EQ(count(volumeLog->seen, "enter " + name), round + 1);
    EXPECT_EQ(count(volumeLog->seen, "exit " + name), round + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VisitorInside,
    ::testing::Values(
        InsideCase{"CrateFallsInAndSleeps",
                   [](PhysicsTest& w, Vec3 at) -> Object& { return w.dynamicBox("Crate", at, {0.5f, 0.5f, 0.5f}); },
                   {0, 3, 0}, true},
        InsideCase{"KinematicBodyCarriedIn",
                   [](PhysicsTest& w, Vec3 at) -> Object& {
                     Object& o = w.box("Carried", at, {0.5f, 0.5f, 0.5f});
                     o.addComponent<RigidBody>().isKinematic = true;
                     Mover& m = o.addComponent<Mover>();
                     m.step = {0.1f, 0, 0};
                     m.frames = 50;
                     return o;
                   },
                   {-5, 0, 0}, false},
        InsideCase{"PlayerWalksIn",
                   [](PhysicsTest& w, Vec3 at) -> Object& {
                     Object& o = w.engine.createObject("Player");
                     o.transform().setPosition(at);
                     auto& capsule = o.addComponent<CapsuleCollider>();
                     capsule.radius = 0.3f;
                     capsule.height = 1.2f;
                     o.addComponent<CharacterMotor>().height = 1.2f;
                     Mover& m = o.addComponent<Mover>();
                     m.step = {0.1f, 0, 0};
                     m.frames = 50;
                     return o;
                   },
                   {-5, -0.28f, 0}, false}),
    [](const ::testing::TestParamInfo<InsideCase>& p) { return std::string(p.param.what); });

// Exits heard, kept where they outlive the hearers.
class ExitTally : public Component {
 public:
  static inline std::vector<std::string> heard;
  static void describe(TypeBuilder<ExitTally>& t) { t.name("ExitTally"); }
  void onTriggerExit(Collider& c) override { heard.push_back(object().name() + " from " + c.object().name()); }
};

// An object on its way out hears no more contacts: its children, and in a
// scene unload everything else of the scene, may already be gone.
TEST_F(Contacts, ObjectsOnTheirWayOutHearNoExits) {
  volume.addComponent<ExitTally>();
  visitor.addComponent<ExitTally>();
  visitor.transform().setPosition({0, 0, 0});
  steps(2);
  ExitTally::heard.clear();
  engine.destroy(&volume);
  steps(1);
  EXPECT_EQ(ExitTally::heard, (std::vector<std::string>{"Visitor from Volume"}));

  Object& second = box("Second", {0, 0, 0}, {2, 2, 2});
  second.getComponent<BoxCollider>()->isTrigger = true;
  second.addComponent<ExitTally>();
  steps(2);
  ExitTally::heard.clear();
  engine.destroySceneObjects();
  EXPECT_EQ(ExitTally::heard, std::vector<std::string>{}) << "an unloaded scene tells itself nothing";
}

// A volume a script starts moving after it slept passes over a visitor
// standing still: both are told of it once each way.
TEST_F(Contacts, AVolumeAScriptMovesSweepsOverAStillVisitor) {
  steps(30);
  volume.addComponent<Slider>().step = {-0.1f, 0, 0};
  steps(100);  // the volume goes from x = 0 to x = -10, over the visitor at -5
  for (ContactLog* log : {volumeLog, visitorLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
  }
}

// A fast volume (a bullet's) that stops just short of a visitor has not
// reached it, however far ahead its broadphase box looks; moving on it
// enters and leaves once.
TEST_F(Contacts, AFastVolumeThatStopsShortHasNotReachedTheVisitor) {
  steps(2);
  Mover& m = volume.addComponent<Mover>();
  m.step = {-0.5f, 0, 0};
  m.frames = 5;  // to x = -2.5: its edge 1.25 m short of the visitor's
  steps(10);
  EXPECT_EQ(visitorLog->enters, 0);
  EXPECT_EQ(volumeLog->enters, 0);
  m.frames = 10;  // on through it to x = -7.5
  steps(12);
  for (ContactLog* log : {volumeLog, visitorLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
  }
}

// A trigger that never moves finds still colliders once, not every step:
// one that comes, changes or goes must still be told.
TEST_F(Contacts, AStillTriggerIsToldOfStillCollidersThatComeChangeAndGo) {
  steps(2);
  Object& crate = box("Crate", {3, 0, 0}, {0.5f, 0.5f, 0.5f});
  steps(2);
  EXPECT_EQ(volumeLog->enters, 0);
  Object& rock = box("Rock", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
  steps(2);
  EXPECT_EQ(volumeLog->seen, (std::vector<std::string>{"enter Rock"}));
  crate.transform().setLocalScale({14, 1, 1});  // grows into the volume
  steps(2);
  rock.getComponent<BoxCollider>()->setEnabled(false);
  steps(2);
  crate.transform().setPosition({20, 0, 0});  // a prop that moves away
  steps(2);
  EXPECT_EQ(volumeLog->seen, (std::vector<std::string>{"enter Rock", "enter Crate", "exit Rock", "exit Crate"}));
  EXPECT_GE(volumeLog->stays, 4);
}

using Collisions = PhysicsTest;

TEST_F(Collisions, TriggerOnABodysChildReachesTheBodysRoot) {
  // An enemy bullet: the root has the body and the script, a child the trigger.
  Object& bullet = engine.createObject("Bullet");
  bullet.transform().setPosition({-5, 0, 0});
  bullet.addComponent<RigidBody>().isKinematic = true;
  ContactLog& rootLog = bullet.addComponent<ContactLog>();
  Object& tip = engine.createObject("Tip", &bullet);
  tip.addComponent<SphereCollider>().isTrigger = true;
  Object& player = box("Player", {0, 0, 0});
  ContactLog& playerLog = player.addComponent<ContactLog>();
  steps(1);
  EXPECT_EQ(rootLog.enters, 0);
  bullet.transform().setPosition({0, 0, 0});
  steps(1);
  EXPECT_EQ(rootLog.seen, (std::vector<std::string>{"enter Player"}));
  EXPECT_EQ(playerLog.seen, (std::vector<std::string>{"enter Tip"}));
}

TEST_F(Collisions, FallingBoxTellsBothSidesOfTheCollisionOnce) {
  Object& floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  ContactLog& floorLog = floor.addComponent<ContactLog>();
  Object& crate = dynamicBox("Crate", {0, 3, 0});
  ContactLog& crateLog = crate.addComponent<ContactLog>();
  steps(120);
  EXPECT_EQ(floorLog.seen, (std::vector<std::string>{"hit Crate"}));
  EXPECT_EQ(crateLog.seen, (std::vector<std::string>{"hit Floor"}));
  EXPECT_GT(crateLog.lastImpulse, 0);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "the crate rests on the floor";
}

}  // namespace
}  // namespace fo::test
