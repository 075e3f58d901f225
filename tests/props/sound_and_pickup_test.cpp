/*
 * Plays clips through the PlayAudioAtPos service and uses health pickups, then reads the result
 * from the scene. Each sound lives on a root object named "TempAudio", so counting those roots or
 * reading their sources shows what was played, where and how loud. The fixture makes the service
 * before each test, as the tests go through its static instance without a check, and the base
 * TearDown resets that instance.
 */
#include <gtest/gtest.h>

#include "game/props/health_pickup.h"
#include "game/props/play_audio_at_pos.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/fps/player_controller.h"
#include "props_fixture.h"

namespace game::test {
namespace {

class SoundAndPickup : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    make("Sounds").addComponent<PlayAudioAtPos>();
  }
  std::vector<fo::AudioSource*> tempSources() const {
    std::vector<fo::AudioSource*> out;
    for (fo::Object* r : engine.roots())
      if (r->name() == "TempAudio") out.push_back(r->getComponent<fo::AudioSource>());
    return out;
  }
};

TEST_F(SoundAndPickup, EachClipGetsItsOwnObjectThatGoesWhenTheClipEnds) {
  const fo::SoundRef clip{"explosion"};
  const float length = fo::audio::clipLength(clip);
  // The waits below need a clip of some length. At pitch 1.2 a clip of over 1 s is played through
  // before length - 0.1, so finding both objects then also shows that their lifetime ignores
  // pitch.
  ASSERT_GT(length, 1.0f);
  fo::AudioSource* a = PlayAudioAtPos::instance->PlayClipAt(clip, {1, 2, 3}, 0.5f, 0.8f, 1.2f);
  fo::AudioSource* b = PlayAudioAtPos::instance->PlayClipAt(clip, {4, 5, 6}, 1, 1, 1);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->object().transform().position(), fo::Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(a->volume, 0.5f);
  EXPECT_FLOAT_EQ(a->spatialBlend, 0.8f);
  EXPECT_FLOAT_EQ(a->pitch, 1.2f);
  EXPECT_EQ(a->clip, clip);
  EXPECT_TRUE(a->isPlaying());

  seconds(length - 0.1f);
  EXPECT_EQ(countNamed("TempAudio"), 2);
  seconds(0.2f);
  EXPECT_EQ(countNamed("TempAudio"), 0) << "gone once the clip's length has passed";
}

TEST_F(SoundAndPickup, ANewServiceReplacesTheOld) {
  auto& second = make("MoreSounds").addComponent<PlayAudioAtPos>();
  EXPECT_EQ(PlayAudioAtPos::instance.get(), &second);
}

// One use of a box. A heal adds 25 and is capped at 100: 60 becomes 85, while 90 would reach 115
// and stops at 100.
struct PickupCase {
  const char* name;
  float hitPoints;
  bool removeOnUse;
  float expectedHitPoints;
  const char* expectedSound;
  bool expectGone;
};

class PickupUse : public SoundAndPickup, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(PickupUse, HealsBelowFullAndOnlySoundsAtFull) {
  const PickupCase& c = GetParam();
  fo::Object& player = make("Player");
  auto& controller = player.addComponent<fo::PlayerController>();
  controller.hitPoints = c.hitPoints;
  fo::Object& box = make("HealthBox");
  box.transform().setPosition({3, 0, 1});
  auto& pickup = box.addComponent<HealthPickup>();
  pickup.removeOnUse = c.removeOnUse;
  pickup.pickupSound = {"pickup"};
  pickup.fullSound = {"empty_click"};
  frames(1);

  // The package's use action calls the operation by name, with no user.
  EXPECT_TRUE(box.call("PickUpItem") == 1);
  frames(1);
  EXPECT_FLOAT_EQ(controller.hitPoints, c.expectedHitPoints);
  EXPECT_EQ(countNamed("HealthBox"), c.expectGone ? 0 : 1);
  const auto sounds = tempSources();
  // Two of the cases have lost the box by now, yet its sound must still be there, since it plays
  // from an object of its own at the box's place.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]->clip.name, c.expectedSound);
  EXPECT_FLOAT_EQ(sounds[0]->volume, 0.75f);
  EXPECT_FLOAT_EQ(sounds[0]->spatialBlend, 1.0f);
  EXPECT_EQ(sounds[0]->object().transform().position(), fo::Vec3(3, 0, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickupUse,
    ::testing::Values(PickupCase{"AtFullStays", 100, true, 100, "empty_click", false},
                      PickupCase{"BelowFullHeals25AndGoes", 60, true, 85, "pickup", true},
                      PickupCase{"NearFullStopsAtTheMaximum", 90, true, 100, "pickup", true},
                      PickupCase{"KeptWhenNotRemovedOnUse", 10, false, 35, "pickup", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SoundAndPickup, SilentPickupAndAStrangerAreHarmless) {
  fo::Object& stranger = make("Crate");
  fo::Object& box = make("HealthBox");
  auto& pickup = box.addComponent<HealthPickup>();
  // The crate has no PlayerController, and with no player in the scene yet a null user leads to
  // nobody either. In the cases above a player exists, and a use without a user heals it.
  pickup.PickUpItem(&stranger);
  pickup.PickUpItem(nullptr);
  frames(1);
  EXPECT_EQ(countNamed("HealthBox"), 1) << "nobody to heal, nothing used up";

  fo::Object& player = make("Player");
  // 50 is below full health, so this use heals and removes the box although neither sound is set.
  player.addComponent<fo::PlayerController>().hitPoints = 50;
  pickup.PickUpItem(&player);
  frames(1);
  EXPECT_TRUE(tempSources().empty()) << "no sound set, none played";
  EXPECT_EQ(countNamed("HealthBox"), 0);
}

}  // namespace
}  // namespace game::test
