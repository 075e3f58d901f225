/*
 * Moves navigation agents over a small walled field in game time and checks where they get to and
 * what they report on the way. The fixture builds the mesh from geometry in memory, spawn sets
 * agents on it, and run and runUntil step the engine frame by frame. Later tests crowd agents
 * together, take the mesh away or build it again, and try an engine without navigation. Distances
 * to a goal are measured across the ground, because an agent's height may differ a little from the
 * ground's.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "nav_fixtures.h"
#include "platform/engine/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/register_nav.h"

namespace fo::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A walled field, a navigation system on it, and agents made on demand.
class NavAgents : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty folder turns the mesh cache off, so the mesh is built from the geometry below and
    // no file outlives the test.
    nav.buildOptions.cacheDir.clear();
    nav.buildOptions.threads = 2;
    nav.geometrySource = [](Engine&) { return walledField(); };
    nav.rebuild();
    ASSERT_NE(nav.mesh(), nullptr);
  }

  // The position is set before the component is added, because the agent looks for the mesh as it
  // is added. Added first, it would join the mesh at the origin instead of at the place asked for.
  NavAgent& spawn(Vec3 at, const std::string& name = "Soldier") {
    Object& o = engine.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavAgent>();
  }

  // Runs frames until `done` holds or `seconds` of game time pass.
  template <class F>
  bool runUntil(F done, float seconds) {
    // The cast drops the fraction, so a run can be a frame short of the time asked for. The
    // condition is tested after a frame, never before the first one.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      engine.frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  void run(float seconds) {
    runUntil([] { return false; }, seconds);
  }

  Engine engine;
  // Declared after the engine it refers to, so it is built after it and destroyed before it.
  NavSystem nav{engine};
};

Vec3 pos(const NavAgent& a) { return a.transform().position(); }

// Agents stand on the mesh, which lies up to one cell height above the
// ground it was built from; so positions are compared across the ground.
float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavAgents, WalksAroundTheWallToItsDestinationAndArrives) {
  NavAgent& a = spawn({0, 0, -8});
  a.speed = 5;
  ASSERT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({0, 0, 8}));
  EXPECT_TRUE(a.hasPath());
  EXPECT_TRUE(a.pathPending()) << "planned during the next step";

  float widest = 0;
  bool enteredWall = false;
  // The path is gone once the agent arrives, which ends the run. Until then each frame adds to the
  // widest swing and checks that the agent's centre is not inside the wall, which covers x from -6
  // to 6 and z from -0.5 to 0.5.
  const bool arrived = runUntil([&] {
    const Vec3 p = pos(a);
    widest = std::max(widest, std::abs(p.x));
    enteredWall |= std::abs(p.x) < 6 && std::abs(p.z) < 0.5f;
    return !a.hasPath();
  }, 20);
  ASSERT_TRUE(arrived);
  EXPECT_LT(across(pos(a), {0, 0, 8}), 0.1f);
  EXPECT_NEAR(pos(a).y, 0, 0.21f);
  EXPECT_GE(widest, 6.0f) << "went round the wall's end";
  EXPECT_FALSE(enteredWall);
  EXPECT_FLOAT_EQ(a.remainingDistance(), 0);
}

TEST_F(NavAgents, ReportsPathStateAndTurnsToItsHeading) {
  NavAgent& a = spawn({0, 0, -8});
  a.setDestination({0, 0, 8});
  // No frame has run since the order, so no path is planned yet and the distance is infinite. Code
  // that waits for a small remaining distance therefore does not take a fresh order for an
  // arrival.
  EXPECT_EQ(a.remainingDistance(), std::numeric_limits<float>::infinity()) << "pending";
  run(0.5f);
  EXPECT_FALSE(a.pathPending());
  // The way round the wall is at least 2 * hypot(6, 8) = 20 m, less 3 m for what was walked, so
  // the bound is 17 m. The straight line is only 16 m and the first corner about 10 m off, so
  // neither could pass.
  EXPECT_GT(a.remainingDistance(), 2 * std::hypot(6.0f, 8.0f) - 3) << "the whole way, not the next corner";
  EXPECT_GT(glm::length(a.velocity()), 0.5f);
  EXPECT_GT(glm::length(a.desiredVelocity()), 0.5f);
  const Vec3 facing = a.transform().forward();
  // Both directions have length one, so 0.9 allows about 26 degrees between facing and movement.
  // The height is taken out of the facing first, so a tilt does not count.
  EXPECT_GT(glm::dot(glm::normalize(Vec3(facing.x, 0, facing.z)), glm::normalize(a.velocity())), 0.9f);

  a.updateRotation = false;
  const Quat held = a.transform().rotation();
  a.transform().setRotation(held);
  run(1);
  EXPECT_EQ(a.transform().rotation(), held) << "rotation is the game's when updateRotation is off";
}

TEST_F(NavAgents, HaltedAgentStandsStillKeepsItsPathAndMovesOnANewDestination) {
  NavAgent& a = spawn({-10, 0, -8});
  a.setDestination({-10, 0, 8});
  run(1);
  a.isStopped = true;
  // One frame lets the halt take effect before the position is noted; from then on it has to match
  // exactly.
  engine.frame(kFrame);
  const Vec3 held = pos(a);
  run(1);
  EXPECT_EQ(pos(a), held) << "not one millimetre while halted";
  EXPECT_EQ(glm::length(a.velocity()), 0);
  EXPECT_TRUE(a.hasPath()) << "halting keeps the path";

  a.speed = 6;  // the soldier sets a speed while halted: it stays halted
  run(0.5f);
  EXPECT_EQ(pos(a), held);

  // This goal lies behind the agent, the other way from the first one, so arriving there proves
  // that the kept path was replaced.
  ASSERT_TRUE(a.setDestination({-10, 0, -12}));
  EXPECT_FALSE(a.isStopped) << "a new destination moves it again";
  ASSERT_TRUE(runUntil([&] { return !a.hasPath(); }, 10));
  EXPECT_LT(across(pos(a), {-10, 0, -12}), 0.1f);
}

TEST_F(NavAgents, ClearingIsStoppedResumesTheKeptPath) {
  NavAgent& a = spawn({-10, 0, -8});
  a.setDestination({-10, 0, 8});
  run(0.5f);
  // Stop and Resume are called by name, so the test covers that route as well as the halt. No
  // destination is given again, and the agent can arrive only by the path it kept.
  a.call("Stop");
  run(1);
  a.call("Resume");
  ASSERT_TRUE(runUntil([&] { return !a.hasPath(); }, 10));
  EXPECT_LT(across(pos(a), {-10, 0, 8}), 0.1f);
}

TEST_F(NavAgents, TheSameOrderEveryFrameKeepsItsPathAndAfterAResetWalksAgain) {
  // Soldiers give their order again every frame; the ground here slopes.
  nav.groundSource = [](Vec3 at, const NavAgent&) { return std::optional<float>(0.1f * at.z); };
  NavAgent& a = spawn({-10, 0, -8});
  const Vec3 goal{-10, 0, 8};
  auto order = [&] { return a.setDestination(goal); };
  ASSERT_TRUE(order());
  run(0.5f);
  // Planning again each frame would leave the path pending all the time, and the agent would
  // hardly get to walk it. An order for the goal it already has must therefore change nothing.
  ASSERT_TRUE(order());
  EXPECT_FALSE(a.pathPending()) << "the path is kept, not planned again";

  a.resetPath();
  run(1);
  const Vec3 rest = pos(a);
  run(0.5f);
  EXPECT_LT(glm::distance(pos(a), rest), 1e-3f);
  // The ground source gives a tenth of z as the height, so an agent resting at z = -5 must stand
  // at -0.5. The flat mesh alone would leave it near 0.
  EXPECT_NEAR(pos(a).y, 0.1f * pos(a).z, 1e-4f) << "standing on the ground where it stopped";

  // Halted on purpose, so that the order below has something to clear. The reset dropped the old
  // goal, which is why the same point now counts as a new destination.
  a.isStopped = true;
  ASSERT_TRUE(order());
  EXPECT_FALSE(a.isStopped) << "the same order after a reset is a new one";
  // The order is part of the condition and so is given again every frame, as the soldiers do.
  // Distance ends the run, not a missing path, because the orders go on up to the goal.
  ASSERT_TRUE(runUntil([&] { return order() && across(pos(a), goal) < 0.1f; }, 10));
  EXPECT_LT(across(pos(a), goal), 0.1f);
  EXPECT_NEAR(pos(a).y, 0.1f * pos(a).z, 1e-4f) << "the ground followed as it walked";
}

TEST_F(NavAgents, ResetPathClearsThePathAndTheAgentComesToRest) {
  NavAgent& a = spawn({-10, 0, -8});
  a.setDestination({-10, 0, 8});
  run(1);
  a.resetPath();
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0);
  // The agent does not stop dead: this second is for slowing down, and in the next one it may
  // drift less than a millimetre.
  run(1);
  const Vec3 rest = pos(a);
  run(1);
  EXPECT_LT(glm::distance(pos(a), rest), 1e-3f);
  EXPECT_LT(pos(a).z, 0) << "it stopped short of the old destination";
}

TEST_F(NavAgents, SpeedChangesTakeEffectOnTheNextStep) {
  NavAgent& a = spawn({10, 0, -12});
  // At 100 m/s² the agent reaches 2 m/s in 0.02 s and later goes from 2 to 5 in 0.03 s. The waits
  // before the measurements are longer than that, so the measured second runs at full speed.
  a.acceleration = 100;
  a.speed = 2;
  // The lane at x = 10 passes beside the wall, so the walk is straight along z and the metres
  // gained in z in one second equal the speed.
  a.setDestination({10, 0, 12});
  run(0.5f);
  float z = pos(a).z;
  run(1);
  EXPECT_NEAR(pos(a).z - z, 2, 0.2f);
  a.call("SetSpeed", 5.0f);
  run(0.1f);
  z = pos(a).z;
  run(1);
  EXPECT_NEAR(pos(a).z - z, 5, 0.3f);
}

TEST_F(NavAgents, SpawnedOffTheMeshSnapsWithAWarningOrStaysStillWhenNoneIsNear) {
  LogCatcher log;
  // The field ends at x = 15 and its mesh at about 14.1, so this agent starts 1.7 m off the mesh,
  // near enough to be moved onto it.
  NavAgent& near = spawn({15.8f, 1, 3}, "NearEdge");
  EXPECT_TRUE(near.isOnNavMesh());
  EXPECT_NEAR(pos(near).x, 14.1f, 0.1f) << "moved onto the mesh";
  EXPECT_NEAR(pos(near).y, 0, 0.2f);
  EXPECT_TRUE(log.contains("'NearEdge' started off the navigation mesh"));

  // Some 45 m beyond the field on both axes, too far to snap. Such an agent refuses destinations
  // and is left where it is until a warp succeeds.
  NavAgent& far = spawn({60, 0, 60}, "FarAway");
  EXPECT_FALSE(far.isOnNavMesh());
  EXPECT_TRUE(log.contains("'FarAway' is not near the navigation mesh"));
  EXPECT_FALSE(far.setDestination({0, 0, 8}));
  run(0.5f);
  EXPECT_EQ(pos(far), Vec3(60, 0, 60));
  EXPECT_EQ(glm::length(far.velocity()), 0);

  EXPECT_TRUE(far.warp({5, 0, 5})) << "warp puts a stranded agent on the mesh";
  EXPECT_TRUE(far.isOnNavMesh());
  EXPECT_FALSE(near.warp({100, 0, 100}));
  EXPECT_TRUE(near.isOnNavMesh()) << "a failed warp leaves it where it was";

  NavAgent& onMesh = spawn({3, 0, 3}, "OnMesh");
  EXPECT_TRUE(onMesh.isOnNavMesh());
  // An agent that starts on the mesh must leave no message, or the two warnings above would mean
  // little.
  EXPECT_FALSE(log.contains("'OnMesh'"));
}

TEST_F(NavAgents, TimeScaleZeroFreezesAgents) {
  NavAgent& a = spawn({-10, 0, -8});
  a.setDestination({-10, 0, 8});
  run(0.5f);
  engine.setTimeScale(0);
  const Vec3 held = pos(a);
  run(1);
  EXPECT_EQ(pos(a), held);
  engine.setTimeScale(1);
  run(0.5f);
  EXPECT_GT(pos(a).z, held.z + 0.5f);
}

TEST_F(NavAgents, DisablingLeavesTheCrowdAndEnablingRejoinsWhereTheObjectIs) {
  NavAgent& a = spawn({-10, 0, -8});
  a.setDestination({-10, 0, 8});
  run(0.5f);
  a.setEnabled(false);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(nav.activeAgentCount(), 0);
  // Moved to the other side of the field while disabled, so that enabling it has to read the
  // object's position. An agent that came back where it left the crowd would be about 20 m off.
  a.transform().setPosition({10, 0, 10});
  run(0.5f);
  EXPECT_EQ(pos(a), Vec3(10, 0, 10)) << "a disabled agent is not moved";

  a.setEnabled(true);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_EQ(nav.activeAgentCount(), 1);
  EXPECT_LT(across(pos(a), {10, 0, 10}), 0.05f);
}

TEST_F(NavAgents, AgentsWaitForAMeshAndSurviveItsRebuild) {
  // Drops the mesh the fixture built, so the agent is added while there is nothing to stand on.
  nav.setMesh(nullptr);
  NavAgent& a = spawn({-10, 0, -8});
  EXPECT_FALSE(a.setDestination({-10, 0, 8})) << "no mesh yet";
  run(0.2f);
  nav.rebuild();
  // No frame has run since the rebuild, so the rebuild itself must have put the waiting agent on
  // the mesh.
  EXPECT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination({-10, 0, 8}));
  run(0.5f);
  nav.rebuild();  // as when a scene loads and this agent was kept
  EXPECT_TRUE(a.hasPath()) << "the destination is planned again on the new mesh";
  ASSERT_TRUE(runUntil([&] { return !a.hasPath(); }, 10));
}

TEST_F(NavAgents, SystemQueriesAnswerOnTheMeshAndFailWithoutOne) {
  Vec3 out;
  EXPECT_TRUE(nav.sampleNearest({5, 1, 5}, out, 1.5f));
  EXPECT_FALSE(nav.sampleNearest({5, 3, 5}, out, 1.5f)) << "3 m above is beyond 1.5 m";
  std::vector<Vec3> corners;
  EXPECT_TRUE(nav.findPath({0, 0, -8}, {0, 0, 8}, corners));
  // A hit returns true, so this says that the wall blocks the straight line, while findPath above
  // succeeds by going round it.
  EXPECT_TRUE(nav.raycast({0, 0, -8}, {0, 0, 8}));
  nav.setMesh(nullptr);
  EXPECT_FALSE(nav.sampleNearest({5, 0, 5}, out, 1.5f));
  EXPECT_FALSE(nav.findPath({0, 0, -8}, {0, 0, 8}, corners));
  // The list still held the corners of the first path, so a failed search has to empty it and not
  // just return false.
  EXPECT_TRUE(corners.empty());
}

// An agent in a crowd may search less for its way round the others, and
// look for them less far; with each search, and the soldiers' shorter
// reach, it still goes round an agent standing in its way, neither through
// it nor shoving it aside, and gets where it was going.
struct Crowded {
  // Goes into the walker's crowdedAvoidanceQuality; the suite below tries 1, 2 and 3, and 1 once
  // more with a reach of 2.4.
  int quality;
  float reach;
};
class CrowdedAvoidance : public NavAgents, public ::testing::WithParamInterface<Crowded> {};

TEST_P(CrowdedAvoidance, AWalkerGoesRoundAnAgentStandingInItsWay) {
  NavAgent& stander = spawn({10, 0, 0}, "Stander");
  NavAgent& walker = spawn({10, 0, -6}, "Walker");
  walker.speed = 3.5f;
  walker.crowdedNeighbours = 1;  // the stander alone makes a crowd
  walker.crowdedAvoidanceQuality = GetParam().quality;
  walker.crowdedReach = GetParam().reach;
  ASSERT_TRUE(walker.setDestination({10, 0, 6}));
  float closest = std::numeric_limits<float>::infinity();
  const bool arrived = runUntil([&] {
    // Measured in every frame, because the nearest moment falls halfway along the walk and would
    // be missed at the end.
    closest = std::min(closest, across(pos(walker), pos(stander)));
    return !walker.hasPath();
  }, 15);
  EXPECT_TRUE(arrived);
  // Two agents touch when their centres are the sum of their radii apart; a tenth of that is
  // allowed as overlap in passing.
  EXPECT_GT(closest, 0.9f * (walker.radius + stander.radius)) << "walked into the stander";
  EXPECT_LT(across(pos(stander), {10, 0, 0}), 0.1f) << "shoved the stander aside (as with no avoidance)";
}

INSTANTIATE_TEST_SUITE_P(Searches, CrowdedAvoidance,
                         ::testing::Values(Crowded{1, 0}, Crowded{2, 0}, Crowded{3, 0}, Crowded{1, 2.4f}));

// Pairs of `agents` closer than one radius, summed over `frames` frames
// after a second's start: agents pressing into one place still keep apart.
template <class Run>
int overlapsWhilePressing(const std::vector<Object*>& agents, float radius, int frames, Run frame) {
  // Circles of one radius touch at two radii between centres, so closer than one radius means more
  // than half inside each other. Starting j at i + 1 counts a pair once per frame.
  int overlaps = 0;
  for (int f = 0; f < 60 + frames; ++f) {
    frame();
    if (f < 60) continue;
    for (size_t i = 0; i < agents.size(); ++i)
      for (size_t j = i + 1; j < agents.size(); ++j)
        overlaps += across(agents[i]->transform().position(), agents[j]->transform().position()) < radius;
  }
  return overlaps;
}

// A block of 144 agents a radius apart, all sent to one point: packed
// tighter than the crowd's neighbour query holds, each still finds the
// agents right beside it and keeps out of them.
TEST_F(NavAgents, APackedCrowdPressingIntoOnePlaceKeepsApart) {
  std::vector<Object*> block;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      // Centres are 0.85 m apart and the radius is 0.4, which leaves 0.05 m between neighbours.
      // The block covers x from -5 to 4.35 and z from -13 to -3.65, so it stays clear of the wall
      // and the goal at (0, -8) lies near its middle.
      NavAgent& a = spawn({-5.0f + 0.85f * static_cast<float>(i), 0, -13.0f + 0.85f * static_cast<float>(j)});
      a.radius = 0.4f;
      a.crowdedNeighbours = 3;
      a.crowdedAvoidanceQuality = 1;
      a.crowdedReach = 2.4f;
      block.push_back(&a.object());
    }
  // Orders go out only after the whole block stands, so no agent sets off while others are still
  // being placed.
  for (Object* o : block) ASSERT_TRUE(o->getComponent<NavAgent>()->setDestination({0, 0, -8}));
  constexpr int kFrames = 180;
  const int overlaps = overlapsWhilePressing(block, 0.4f, kFrames, [&] { engine.frame(kFrame); });
  // 144 agents make 10,296 pairs, and over 180 frames 1,853,280 pair-frames. One percent allows
  // about 18,500 overlaps, so brief squeezes pass but a crowd sinking into itself does not.
  const double pairFrames = 144.0 * 143 / 2 * kFrames;
  EXPECT_LT(overlaps / pairFrames, 0.01) << overlaps << " pair-frames half inside each other";
}

TEST(NavAgentRegistry, IsRegisteredByNameWithItsFields) {
  registerNavComponents();
  const TypeInfo* t = ComponentRegistry::find("NavAgent");
  ASSERT_NE(t, nullptr);
  for (const char* f : {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
                        "autoBraking", "updateRotation", "isStopped", "avoidanceQuality", "crowdedAvoidanceQuality",
                        "crowdedNeighbours", "crowdedReach"})
    EXPECT_NE(t->findField(f), nullptr) << f;
}

TEST(NavAgentAlone, WithoutANavigationSystemItWarnsAndDoesNothing) {
  Engine engine;
  LogCatcher log;
  // Forgets the keys of messages logged once, so that an earlier test in the same process cannot
  // have used up the warning expected here. It has to come before the agent is added, which is
  // when the warning is given.
  log::forgetOnceKeys();
  NavAgent& a = engine.createObject("Lonely").addComponent<NavAgent>();
  EXPECT_TRUE(log.contains("no navigation system"));
  EXPECT_FALSE(a.setDestination({1, 0, 1}));
  engine.frame(kFrame);
  EXPECT_EQ(a.transform().position(), Vec3(0));
}

}  // namespace
}  // namespace fo::test

namespace fo::test {
namespace {

// A scene with nothing walkable says so once it holds an agent, naming it;
// a menu without agents is left in peace.
TEST(NavWithoutMesh, OnlyAStrandedAgentIsWarnedAbout) {
  Engine engine;
  NavSystem nav{engine};
  nav.buildOptions.cacheDir.clear();
  // Empty geometry gives no mesh, and the rebuild stays silent about it because no agent exists
  // yet.
  nav.geometrySource = [](Engine&) { return TriangleSoup{}; };
  LogCatcher log;
  nav.rebuild();
  EXPECT_EQ(nav.mesh(), nullptr);
  EXPECT_FALSE(log.contains("nothing walkable")) << "no agent is left standing";
  Object& o = engine.createObject("Guard");
  o.addComponent<NavAgent>();
  engine.createObject("Second").addComponent<NavAgent>();
  // Exactly one line for two agents: the first one added brings the warning and is named in it,
  // and the second adds nothing.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("nothing walkable; Guard"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace fo::test
