/*
 * Pins down the JSON record that carries a player's progress to the cloud and back. One direction
 * reads the preference keys into a PlayerData and writes its text; the other parses a text, checks
 * it, writes the keys and asks for the Logo scene. The tests hold both directions to the same 66
 * members in a fixed order, and to float values that survive bit for bit. A text that fails the
 * check must leave the keys and the running scene as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "cloud/gpg_cloud_save_system.h"
#include "cloud/player_data.h"
#include "core/global_value.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"

using namespace wallward;

namespace {

// The base for tests that need preferences, scenes and the save system together. The engine
// belongs to the fixture, while the save system is reached through a static Instance().
class Record : public wwtest::EngineTest {
 protected:
  Record() {
    // A successful restore goes to Logo, so the tests start in Menu: only then does an arrival at
    // Logo, or its absence, prove anything.
    AddScene("Logo", R"({"objects":[{"name":"Splash"}]})");
    AddScene("Menu", R"({"objects":[{"name":"MenuRoot"}]})");
    Switch("Menu");
    // Keeps an error text left in the save system by an earlier test out of this one.
    cloud().ClearRestoreError();
  }
  ww::PreferenceStore& prefs() { return engine.prefs(); }
  GPGCloudSaveSystem& cloud() { return GPGCloudSaveSystem::Instance(); }
};

// A fresh device that won levels 1 to 3 with 3, 2 and 0 stars.
TEST_F(Record, IsTheExactJsonOfTheProgress) {
  // The star list is indexed by level number, with entry 0 as a filler. Three levels with 3, 2 and
  // 0 stars therefore become [0,3,2,0], four entries for a LevelPass of 3.
  prefs().SetInt("LevelReached", 3);
  prefs().SetInt("LevelStars1", 3);
  prefs().SetInt("LevelStars2", 2);
  prefs().SetInt("LevelStars3", 0);
  prefs().SetInt("LevelStars4", 3);  // above LevelReached: not in the record
  // The whole text is compared, so member order and number format count as well: a float prints as
  // 0.0, an int as 0. Unset keys appear with their defaults, which are not all zero; the four
  // arrow and potion items start at 3 and several isIncreases members at 1.
  EXPECT_EQ(cloud().GetDataPlayer(),
            R"({"SavedCoins":0,"LevelPass":3,"LevelStar":[0,3,2,0],"removeInterstitialAds":0,)"
            R"("PassedDiscoveredLevel1":0,"PassedDiscoveredLevel2":0,"Challenge1":0,"Challenge2":0,"Challenge3":0,)"
            R"("Challenge4":0,"Challenge5":0,"Challenge6":0,"finishMiniGameMemory":0,"finishMiniGameDodge":0,)"
            R"("UpgradeArcher":0,"UpgradeLongShoot":0,"LongShootExtra":0.0,"UpgradeStrongWall":0,)"
            R"("StrongWallExtra":0.0,"UpgradeCannon":0,"SpecialFireEquipped":0,"SpecialFireUse":0,)"
            R"("SpecialShieldEquipped":0,"SpecialShieldUse":0,"SpecialSlowEquipped":0,"SpecialSlowUse":0,)"
            R"("SpecialDamageEquipped":0,"SpecialDamageUse":0,"ItemDoubleArrow":3,"ItemTripleArrow":3,)"
            R"("ItemPoison":3,"ItemFreeze":3,"ChallengeHiddenLevel":0,"isIncreasesFirePriceEquipped":0,)"
            R"("isIncreasesFire":1,"PoisonCloudEquipped":0,"PoisonCloudUse":0,"FireSuperWeaponEquipped":0,)"
            R"("FireSuperWeaponUse":0,"LightningSuperWeaponEquipped":0,"LightningSuperWeaponUse":0,)"
            R"("isIncreasesWeaponsEquipped":0,"isIncreasesWeapons":1,"isIncreasesArchersEquipped":0,)"
            R"("isIncreasesArchers":1,"isIncreasesBombEquipped":0,"isIncreasesBomb":1,)"
            R"("isIncreasesSpecialEquipped":0,"isIncreasesSpecial":1,"isIncreasesBoostPoisonEquipped":0,)"
            R"("isIncreasesBoostPoison":1,"isIncreasesCannonEquipped":0,"isIncreasesCannon":1,)"
            R"("isIncreasesLifeEquipped":0,"isIncreasesLife":0,"Epic1":0,"Epic2":0,"Epic3":0,"Epic4":0,"Epic5":0,)"
            R"("EpicSpecial":0,"Legendary1":0,"Legendary2":0,"Legendary3":0,"Legendary4":0,"LegendarySpecial":0})");
}

TEST_F(Record, NoLevelWonHoldsOneZeroStar) {
  EXPECT_EQ(PlayerData::FromPreferences().LevelStar, std::vector<int>{0});
  std::string text = cloud().GetDataPlayer();
  // The closing bracket and comma in the search text make sure the list ends after its single
  // zero.
  EXPECT_NE(text.find(R"("LevelStar":[0],)"), std::string::npos);
  prefs().DeleteAll();
  ASSERT_TRUE(cloud().LoadDataPlayer(text));
  // rfind with position 0 returns 0 just when the key begins with the prefix. The filler entry
  // must not turn into a stored LevelStars key.
  for (const auto& [key, value] : prefs().values()) EXPECT_NE(key.rfind("LevelStars", 0), 0u) << key;
}

// The constructor's arguments land in the members of the same position.
TEST_F(Record, ConstructorTakesTheMembersInRecordOrder) {
  // Each number equals the 1-based position of its argument; the third argument is the list. Two
  // swapped parameters would show up as two wrong positions.
  PlayerData d(1, 2, {0, 1, 2}, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17.0f, 18, 19.0f, 20, 21, 22, 23, 24, 25,
               26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
               52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66);
  // ordered_json keeps the members in the order of the text. Plain json would sort them by name
  // and the position check would mean nothing.
  auto j = nlohmann::ordered_json::parse(d.ToJson());
  ASSERT_EQ(j.size(), 66u);
  int position = 0;
  for (const auto& [name, value] : j.items()) {
    EXPECT_EQ(name, PlayerData::MemberNames()[static_cast<size_t>(position)]);
    // Raised between the two checks on purpose: the name is looked up by 0-based index, the value
    // is compared with the 1-based position.
    ++position;
    if (name == "LevelStar") continue;
    EXPECT_EQ(value.get<double>(), position) << name;
  }
}

// Every member written under its key, read back from JSON, restored: the same value.
TEST_F(Record, EveryMemberRoundTripsThroughTheJson) {
  const float floats[] = {0.1f, 1.0f / 3, 16777217.0f, 3.4028235e38f, 1.4e-45f, 0.0f};
  int i = 0;
  prefs().SetInt("Coins", 987654321);
  prefs().SetInt("LevelReached", 170);
  // k % 4 runs through 0 to 3, the full range of stars a record may hold.
  for (int k = 1; k <= 170; ++k) prefs().SetInt("LevelStars" + std::to_string(k), k % 4);
  // Starts at 3 because the first three members live under other keys: SavedCoins under Coins,
  // LevelPass under LevelReached, and LevelStar spread over one LevelStars key per level. The int
  // members get distinct values, such as 22 for index 3 and 29 for index 4, so a mix-up between
  // two keys is seen.
  for (size_t m = 3; m < PlayerData::MemberNames().size(); ++m) {
    const std::string& name = PlayerData::MemberNames()[m];
    if (name == "LongShootExtra" || name == "StrongWallExtra") prefs().SetFloat(name, floats[i++ % 6]);
    else prefs().SetInt(name, static_cast<int>(m) * 7 + 1);
  }
  // A copy, so it still holds the old values after DeleteAll.
  auto snapshot = prefs().values();
  std::string text = cloud().GetDataPlayer();
  ASSERT_EQ(nlohmann::json::parse(text).size(), 66u);

  prefs().DeleteAll();
  prefs().SetInt("isTutorialEpic", -1);  // outside the record: kept
  ASSERT_TRUE(cloud().LoadDataPlayer(text)) << cloud().lastRestoreError();
  for (const auto& [key, value] : snapshot) {
    ASSERT_TRUE(prefs().HasKey(key)) << key;
    EXPECT_EQ(prefs().values().at(key), value) << key;
  }
  EXPECT_EQ(prefs().GetInt("isTutorialEpic"), -1);
  EXPECT_EQ(cloud().GetDataPlayer(), text);
}

TEST(RecordFloats, ReadBackToTheSame32BitValue) {
  // The fixed seed gives the same patterns on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::vector<uint32_t> patterns = {0x00000001u, 0x007fffffu, 0x00800000u, 0x3dcccccdu, 0x3f800001u,
                                    0x4b800001u, 0x7f7fffffu, 0x5f7fffffu, 0x2f800000u};
  // The mask clears the sign bit, as a restore refuses a negative LongShootExtra.
  for (int n = 0; n < 500; ++n) patterns.push_back(rng() & 0x7fffffffu);  // non-negative
  int checked = 0;
  for (uint32_t bits : patterns) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // NaN and infinity cannot be written as JSON numbers, so those patterns are left out.
    if (!std::isfinite(f)) continue;
    PlayerData d;
    d.LevelStar = {0};
    d.LongShootExtra = f;
    auto back = PlayerData::FromJson(d.ToJson());
    ASSERT_TRUE(back);
    uint32_t got;
    std::memcpy(&got, &back->LongShootExtra, sizeof got);
    // Compared as bits, since a float comparison would not tell apart every pair of patterns and
    // would hide what was lost.
    ASSERT_EQ(got, bits) << f;
    ++checked;
  }
  // Of 509 patterns only a few random ones are not finite. The bound keeps the test from passing
  // because nearly all were skipped.
  EXPECT_GT(checked, 480);
}

TEST_F(Record, RestoreWritesTheRecordsValuesNotTheKeysDefaults) {
  ASSERT_TRUE(cloud().LoadDataPlayer(R"({"SavedCoins":5,"LevelPass":0,"LevelStar":[0],"ItemDoubleArrow":0})"));
  // A stored 0 and a missing key differ here: without the key, the read below would fall back to 3
  // instead of giving 0.
  EXPECT_TRUE(prefs().HasKey("ItemDoubleArrow"));
  EXPECT_EQ(prefs().GetInt("ItemDoubleArrow", 3), 0);
  EXPECT_EQ(prefs().GetInt("ItemTripleArrow", 3), 0);  // missing members read as 0
  EXPECT_EQ(prefs().GetInt("Coins"), 5);
}

TEST_F(Record, RestoreKeepsStarsAboveTheRestoredLevelAndRestartsAtLogo) {
  prefs().SetInt("LevelStars5", 3);
  prefs().SetInt("LevelStars2", 1);
  // LevelPass 2 covers levels 1 and 2 only. Level 2 goes from 1 star to 3, while the key of level
  // 5 lies outside the record and stays.
  ASSERT_TRUE(cloud().LoadDataPlayer(R"({"SavedCoins":40,"LevelPass":2,"LevelStar":[0,3,3]})"));
  EXPECT_EQ(prefs().GetInt("LevelStars2"), 3);
  EXPECT_EQ(prefs().GetInt("LevelStars5"), 3);
  // The restore only requests the switch; the scene changes on the next step.
  Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "Logo");
}

// A record that is not a sound record changes nothing and restarts nothing.
TEST_F(Record, ABadRecordChangesNoKey) {
  // Keys of each kind are filled first, so that a restore which writes some members before it
  // finds the bad one is caught.
  prefs().SetInt("Coins", 77);
  prefs().SetInt("LevelReached", 4);
  prefs().SetInt("LevelStars1", 2);
  prefs().SetFloat("LongShootExtra", 1.5f);
  std::string good = cloud().GetDataPlayer();
  // Several cases sit just past a limit: 2147483648 is one more than the largest 32-bit int, 4 is
  // one star too many, and 1e39 exceeds the largest float of about 3.4e38.
  const std::string cases[] = {
      "",
      "not json",
      good.substr(0, good.size() - 10),  // truncated
      "[1,2,3]",                         // not an object
      R"({"SavedCoins":"many"})",        // wrong type
      R"({"SavedCoins":-1})",            // out of range
      R"({"SavedCoins":2147483648})",
      R"({"SavedCoins":1.5})",
      R"({"LevelPass":2,"LevelStar":[0,3]})",  // fewer stars than levels
      R"({"LevelPass":1,"LevelStar":[0,4]})",  // four stars
      R"({"LevelPass":1,"LevelStar":"0,3"})",
      R"({"LevelPass":1000000,"LevelStar":[0]})",
      R"({"LongShootExtra":1e39})",  // beyond a float
      R"({"LongShootExtra":-2})",
      R"({"LongShootExtra":true})",
      R"({"ItemPoison":null})",
      "{\"Challenge1\":1,\"x\":\"\xff\xfe\"}",  // not UTF-8
  };
  for (const auto& text : cases) {
    // Taken anew for each text and compared as a whole map, so an added or removed key counts as a
    // change too.
    auto before = prefs().values();
    EXPECT_FALSE(cloud().LoadDataPlayer(text)) << text;
    EXPECT_FALSE(cloud().lastRestoreError().empty()) << text;
    EXPECT_EQ(prefs().values(), before) << text;
    EXPECT_FALSE(engine.scenes().isSwitchPending()) << text;
  }
}

}  // namespace
