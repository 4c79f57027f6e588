/*
 * Checks the player's saved progress and the price settings against the stores behind them.
 * GlobalValue accessors read a key when called without a value and write it when given one, so the
 * tests compare them with direct reads of the preference store. MyInit and GameMode are exercised
 * as components: one fills in starting keys, the other must stay reachable through Instance across
 * scene changes. Each test creates its own Engine first, because the store and the world are
 * reached through it.
 */
#include <gtest/gtest.h>

#include "core/game_mode.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/content.h"
#include "platform/engine.h"

using namespace wallward;

namespace {

TEST(GlobalValue, FreshInstallReadsTheDefaults) {
  ww::Engine engine;
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_TRUE(GlobalValue::isSound());
  EXPECT_TRUE(GlobalValue::isMusic());
  // Items start at 3 and upgrade levels at 1, while coins, passed levels and the life upgrade
  // start at 0. These are defaults for absent keys, as nothing has been written yet.
  for (int v : {GlobalValue::ItemDoubleArrow(), GlobalValue::ItemTripleArrow(), GlobalValue::ItemPoison(),
                GlobalValue::ItemFreeze()})
    EXPECT_EQ(v, 3);
  for (int v :
       {GlobalValue::isIncreasesFire(), GlobalValue::isIncreasesWeapons(), GlobalValue::isIncreasesArchers(),
        GlobalValue::isIncreasesBomb(), GlobalValue::isIncreasesSpecial(), GlobalValue::isIncreasesBoostPoison(),
        GlobalValue::isIncreasesCannon(), GlobalValue::isIncreasesFireElixir(), GlobalValue::isIncreasesPoisonElixir(),
        GlobalValue::isIncreasesEletricElixir()})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(GlobalValue::isIncreasesLife(), 0);
  EXPECT_EQ(GlobalValue::LongShootExtra(), 0.f);
  EXPECT_EQ(GlobalValue::finishGameAtLevel, 170);
  EXPECT_FLOAT_EQ(GlobalValue::timeSpeedScale, 1.5f);
}

// The accessors must hit the exact stored keys: other screens and the cloud record
// use the literal names.
TEST(GlobalValue, AccessorsWriteTheStoredKeyNames) {
  ww::Engine engine;
  GlobalValue::SavedCoins(120);
  GlobalValue::LevelPass(9);
  GlobalValue::ItemFreeze(1);
  GlobalValue::StrongWallExtra(2.5f);
  GlobalValue::isIncreasesEletricElixir(7);
  auto& p = ww::prefs();
  EXPECT_EQ(p.GetInt("Coins"), 120);
  EXPECT_EQ(p.GetInt("LevelReached"), 9);
  EXPECT_EQ(p.GetInt("ItemFreeze"), 1);
  EXPECT_FLOAT_EQ(p.GetFloat("StrongWallExtra"), 2.5f);
  EXPECT_EQ(p.GetInt("isIncreasesEletricElixir"), 7);
  // The spelling is part of the stored data: changing it would leave a player's existing value
  // under the old name, where it is no longer read.
  EXPECT_STREQ(keys::isFnishAndGoToNextGame, "isFnishAndGoToNextGame");
  EXPECT_STREQ(keys::TutoralUseSpecialArow, "TutoralUseSpecialArow");
}

TEST(GlobalValue, ReadsAreNeverCached) {
  ww::Engine engine;
  // This first read matters: a cached 0 from here would show up in the second one.
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  ww::prefs().SetInt("Coins", 55);  // another screen writes the key directly
  EXPECT_EQ(GlobalValue::SavedCoins(), 55);
}

// The store holds 1 for switched off and 0 for on, so an absent key, which reads as 0, means sound
// on. Code that reads the key directly must invert it.
TEST(GlobalValue, SoundSwitchIsStoredInverted) {
  ww::Engine engine;
  GlobalValue::isSound(false);
  EXPECT_EQ(ww::prefs().GetInt("isSound", -9), 1);
  EXPECT_FALSE(GlobalValue::isSound());
  GlobalValue::isSound(true);
  EXPECT_EQ(ww::prefs().GetInt("isSound", -9), 0);
  GlobalValue::isMusic(false);
  EXPECT_FALSE(GlobalValue::isMusic());
  ww::prefs().DeleteKey("isMusic");
  EXPECT_TRUE(GlobalValue::isMusic());
}

// The level number is appended to the name, so level 7 uses LevelStars7 and 17 uses LevelStars17.
// A level without a key has 0 stars.
TEST(GlobalValue, LevelStarsUseOneKeyPerLevel) {
  ww::Engine engine;
  GlobalValue::LevelStar(7, 2);
  EXPECT_EQ(ww::prefs().GetInt("LevelStars7", -1), 2);
  EXPECT_EQ(GlobalValue::LevelStar(7), 2);
  EXPECT_EQ(GlobalValue::LevelStar(8), 0);
  GlobalValue::LevelStar(17, 1);
  EXPECT_TRUE(ww::prefs().HasKey("LevelStars17"));
}

// The flags set to 1 beforehand show that even the first start clears them. Adding the component
// is enough to do the work; no engine step is needed before the keys are read.
TEST(MyInit, FirstStartCreatesKeysAndLaterStartsKeepLastingOnes) {
  ww::Engine engine;
  auto& p = ww::prefs();
  p.SetInt("isLoadAdVideo", 1);
  p.SetInt("isRewardedCoinBig", 1);
  p.SetInt("isSlowBoosterEnabled", 1);
  p.SetInt("isUpdateLevelUnlock", 1);
  ww::world().CreateObject("Init")->AddComponent<MyInit>();
  EXPECT_EQ(p.GetInt("currentWord", -1), 1);
  EXPECT_EQ(p.GetInt("isFnishAndGoToNextGame", -1), 0);
  EXPECT_EQ(p.GetInt("isFirstGameOver", -1), 0);
  EXPECT_EQ(p.GetInt("removeInterstitialAds", -1), 0);
  for (const char* k :
       {"isLoadAdVideo", "isRewardedVideo", "isRewardedCoinSmall", "isRewardedCoinMedium", "isRewardedCoinBig",
        "isShieldBoosterEnabled", "isSlowBoosterEnabled", "isDamageBoosterEnabled", "isUpdateLevelUnlock"})
    EXPECT_EQ(p.GetInt(k, -1), 0) << k;

  // A later start: lasting keys keep their values, flags are reset again.
  p.SetInt("currentWord", 4);
  // These keys were created as 0 by the first start, so finding 1 after the second shows that an
  // existing value is not overwritten. The shield flag gets the same 1 and must go back to 0.
  p.SetInt("isFnishAndGoToNextGame", 1);
  p.SetInt("removeInterstitialAds", 1);
  p.SetInt("isShieldBoosterEnabled", 1);
  ww::world().CreateObject("Init2")->AddComponent<MyInit>();
  EXPECT_EQ(p.GetInt("currentWord"), 4);
  EXPECT_EQ(p.GetInt("isFnishAndGoToNextGame"), 1);
  EXPECT_EQ(p.GetInt("removeInterstitialAds"), 1);
  EXPECT_EQ(p.GetInt("isShieldBoosterEnabled"), 0);
}

// Scene A sets one price, and the others fall back to 1000. Scene B has no GameMode, so the 2500
// read there must come from the object created in A.
TEST(GameMode, PricesDefaultTo1000AndSurviveSceneChanges) {
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>());
  engine.content()->AddScene("A", ww::Json::parse(R"({"objects":[
      {"name":"Config","components":[{"type":"GameMode","specialFirePrice":2500}]}]})"));
  engine.content()->AddScene("B", ww::Json::parse(R"({"objects":[{"name":"Other"}]})"));
  ASSERT_TRUE(engine.scenes().SwitchNow("A"));
  ASSERT_TRUE(GameMode::Instance);
  EXPECT_EQ(GameMode::Instance->specialFirePrice, 2500);
  EXPECT_EQ(GameMode::Instance->upgradeLongShootrice, 1000);
  EXPECT_EQ(GameMode::Instance->epicLightningWeaponPrice, 1000);
  ASSERT_TRUE(engine.scenes().SwitchNow("B"));
  engine.Step(1);
  ASSERT_TRUE(GameMode::Instance);
  EXPECT_EQ(GameMode::Instance->specialFirePrice, 2500);

  // Coming back to A: the new configuration replaces the old one, and only one survives.
  ASSERT_TRUE(engine.scenes().SwitchNow("A"));
  // One step runs before counting, so the replaced object has had the chance to be removed.
  engine.Step(1);
  EXPECT_EQ(ww::world().FindObjectsOfType<GameMode>().size(), 1u);
  EXPECT_TRUE(GameMode::Instance);
}

// Instance has to test as false after its object is gone, so callers can check it before use
// instead of following a stale pointer. The step between Destroy and the check lets the removal
// take place.
TEST(GameMode, InstanceReadsAbsentOnceDestroyed) {
  ww::Engine engine;
  auto* go = ww::world().CreateObject("Config");
  go->AddComponent<GameMode>();
  EXPECT_TRUE(GameMode::Instance);
  ww::Destroy(go);
  engine.Step(1);
  EXPECT_FALSE(GameMode::Instance);
}

}  // namespace
