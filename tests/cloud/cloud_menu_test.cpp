// The cloud save as the player meets it in the shipped main menu: the first-contact
// question, the silent upload at each menu start, the state shown in words.
#include <filesystem>
#include <thread>

#include "cloud/gpg_cloud_save_system.h"
#include "cloud/player_data.h"
#include "core/pref_keys.h"
#include "meta/menu_fixture.h"
#include "platform/saved_games.h"

namespace {

namespace keys = wallward::keys;
namespace fs = std::filesystem;
using wallward::GPGCloudSaveSystem;

class CloudMenu : public meta_test::MenuTest {
 protected:
  CloudMenu() {
    char t[] = "/tmp/wallward-cloud-menu-XXXXXX";
    folder = ::mkdtemp(t);
    games = ww::savedGames();
    // The player's synced folder, not the default one beside a real store.
    if (games) games->ReplaceBackend(ww::MakeFolderSavedGames(folder));
    GPGCloudSaveSystem::Instance().IsFirstCheckDataExist = false;
    GPGCloudSaveSystem::Instance().ClearRestoreError();
  }
  ~CloudMenu() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Frames (and a little real time for the worker) until the cloud work is done.
  void Settle() {
    for (int i = 0; i < 3000; ++i) {
      Step();
      if (!games->state().busy) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "cloud work did not finish";
  }
  void AccountHas(const std::string& record) {
    ww::SavedGameCopy c;
    c.exists = true;
    c.data = record;
    c.metadata.description = "TARNO - Saved Data";
    c.metadata.playedTimeMs = 3600000;
    std::string rev;
    ASSERT_EQ(ww::MakeFolderSavedGames(folder)->Write("SaveWallward", c, "", rev), ww::SavedGameStatus::Success);
  }
  ww::SavedGameCopy Stored() {
    ww::SavedGameCopy c;
    ww::MakeFolderSavedGames(folder)->Read("SaveWallward", ww::SavedGameConflictRule::LongestPlaytime, c);
    return c;
  }
  // A device that signed in before: the menu signs in by itself.
  void SignedInBefore() { SetPref(keys::IsLoginAuto, 1); }

  std::string folder;
  ww::SavedGameService* games = nullptr;
};

const char kRecord[] = R"({"SavedCoins":4500,"LevelPass":3,"LevelStar":[0,3,2,0],"ItemDoubleArrow":9,"Epic1":1})";

TEST_F(CloudMenu, AFreshDeviceWhoseAccountHasARecordIsAskedAndAcceptingRestoresIt) {
  ASSERT_NE(games, nullptr);
  AccountHas(kRecord);
  SignedInBefore();
  SetPref(keys::Coins, 10);
  OpenMenu();
  Settle();
  Step(2);
  ASSERT_TRUE(Active("CloudDialog")) << "the record-found question";
  EXPECT_EQ(Pref(keys::Coins), 10) << "nothing restored before the answer";
  Click("CloudDialog/Panel/Continue");
  Settle();
  Step(2);
  EXPECT_EQ(Scene(), "Logo");
  EXPECT_EQ(Pref(keys::Coins), 4500);
  EXPECT_EQ(Pref(keys::LevelReached), 3);
  EXPECT_EQ(Pref("LevelStars2"), 2);
  EXPECT_EQ(Pref(keys::ItemDoubleArrow, 3), 9);
  EXPECT_EQ(Pref(keys::Epic1), 1);
  EXPECT_EQ(Pref(keys::IsFirstLoginInTheCloud), 1);
}

TEST_F(CloudMenu, DecliningKeepsTheDevicesProgressAndUploadsItFromThenOn) {
  ASSERT_NE(games, nullptr);
  AccountHas(kRecord);
  SignedInBefore();
  SetPref(keys::Coins, 10);
  OpenMenu();
  Settle();
  Step(2);
  ASSERT_TRUE(Active("CloudDialog"));
  Click("CloudDialog/Panel/Close");
  Step(2);
  EXPECT_EQ(Scene(), "Logo");
  EXPECT_EQ(Pref(keys::Coins), 10);
  EXPECT_EQ(Pref(keys::IsFirstLoginInTheCloud), 1);
  OpenMenu();  // the next menu start, still signed in: the device's progress goes up
  Settle();
  EXPECT_EQ(Stored().data, GPGCloudSaveSystem::Instance().GetDataPlayer());
}

TEST_F(CloudMenu, ASignedInPlayersProgressGoesUpSilentlyAtEachMenuStart) {
  ASSERT_NE(games, nullptr);
  SignedInBefore();
  SetPref(keys::IsFirstLoginInTheCloud, 1);
  OpenMenu();  // signs in; the answer comes after the menu's start
  Settle();
  EXPECT_TRUE(GPGCloudSaveSystem::Instance().isAuthenticated());
  for (int coins : {120, 340}) {
    SetPref(keys::Coins, coins);  // as a battle would
    OpenMenu();
    Settle();
    auto stored = wallward::PlayerData::FromJson(Stored().data);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->SavedCoins, coins);
    EXPECT_FALSE(Active("CloudDialog"));
  }
  EXPECT_EQ(Stored().metadata.description, "TARNO - Saved Data");
  // The home screen says so.
  std::string state = TextOf("Main/Buttons2/CloudState");
  EXPECT_NE(state.find("signed in"), std::string::npos) << state;
  EXPECT_NE(state.find("last upload"), std::string::npos) << state;
}

TEST_F(CloudMenu, AFreshAccountIsSettledWithoutAQuestion) {
  ASSERT_NE(games, nullptr);
  SignedInBefore();
  OpenMenu();
  Settle();
  Step(2);
  Settle();
  EXPECT_FALSE(Active("CloudDialog"));
  EXPECT_EQ(Pref(keys::IsFirstLoginInTheCloud), 1);
  EXPECT_FALSE(Stored().exists) << "first contact uploads nothing by itself";
}

TEST_F(CloudMenu, ANeverSignedInPlayerIsNotSignedInAndTheMenuSaysSo) {
  ASSERT_NE(games, nullptr);
  OpenMenu();
  Step(10);
  EXPECT_FALSE(GPGCloudSaveSystem::Instance().isAuthenticated());
  EXPECT_EQ(TextOf("Main/Buttons2/CloudState"), "Cloud save: not signed in");
  EXPECT_FALSE(Stored().exists);
}

}  // namespace
