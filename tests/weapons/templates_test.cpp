// The shipped gun templates: they pass the content validator, and each one
// put on the rack sets itself up and shoots (or swings) as its data says.
#include <filesystem>

#include "weapons/weapon_fixture.h"

namespace game::test {
namespace {

// Serves both as the parameter list of the firing test and as the basis for the least number of
// files the validator test must find.
const char* const kGuns[] = {"gun_rifle", "gun_pistol", "gun_burst_rifle", "gun_smg", "gun_shotgun",
                             "gun_lever_rifle", "gun_sniper", "gun_knife"};

TEST_F(WeaponTest, EveryGunTemplateAndItsPartsPassTheValidator) {
  std::vector<std::string> files;
  // Searching from position 0 alone makes rfind a test for the prefix, so parts named gun_ are
  // picked up with the guns.
  for (const auto& e : std::filesystem::directory_iterator(std::string(FO_CONTENT_DIR) + "/templates"))
    if (e.path().filename().string().rfind("gun_", 0) == 0) files.push_back(e.path().string());
  // Guards against passing on an empty list: the 8 guns and at least 3 parts make 11 files.
  EXPECT_GE(files.size(), std::size(kGuns) + 3);
  for (const std::string& f : files) {
    SCOPED_TRACE(f);
    for (const fo::LoadError& e : fo::validateFile(FO_CONTENT_DIR, f, true)) ADD_FAILURE() << e.text();
  }
}

class GunTemplate : public WeaponTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Does for a template what makeGun does for a built gun: parents it to the weapons object and
  // adds it to the rack's order, here as slot 0.
  WeaponBehavior& put(const char* name) {
    std::string error;
    auto t = engine.scenes().findTemplate(name, &error);
    EXPECT_TRUE(t) << error;
    fo::Object* g = engine.instantiate(*t, {0, 0, 0}, fo::math::identity(), weapons);
    rack->weaponOrder.emplace_back(g);
    return *g->getComponent<WeaponBehavior>();
  }
};

TEST_P(GunTemplate, PutOnTheRackItSetsUpAndFires) {
  WeaponBehavior& gun = put(GetParam());
  FakeEnemy& soldier = enemy(1.2f);
  // Enough health to outlast the burst at 1 damage a hit, so healthCalls can be read as the number
  // of hits.
  soldier.enemyHealth = 1e6f;
  soldier.bodyDamage = 1;
  startLevel();
  ASSERT_TRUE(gun.object().activeSelf());
  EXPECT_EQ(gun.bulletsLeft, 40) << "magazine level 0";
  hold(true);
  run(0.6f);
  EXPECT_GT(soldier.healthCalls, 0);
  if (gun.meleeSwingDelay > 0) {
    EXPECT_EQ(gun.bulletsLeft, 40) << "a swing spends nothing";
  } else {
    EXPECT_LT(gun.bulletsLeft, 40);
    // Pellets are counted one by one, so with 8 pellets two full shots give 16 calls; a remainder
    // would mean that some missed.
    EXPECT_EQ(soldier.healthCalls % gun.projectileCount, 0) << "every pellet of a shot lands at this range";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GunTemplate, ::testing::ValuesIn(kGuns));

}  // namespace
}  // namespace game::test
