/*
 * Plays the shipped sign-in screen by typing into its fields and pressing its buttons, with a
 * local WebDAV server answering. SignIn on the cloud system brings the screen up some frames
 * later, pressing its button sends the typed account to the service, and the outcome is either a
 * signed-in state or the screen again with a reason. SetUp has to start the server first, because
 * the WebDAV options need its certificate file. Frames both steps the engine and lets real time
 * pass, as the answers arrive in the background.
 */
#include <gtest/gtest.h>

#include <thread>

#include "cloud/cloud_sign_in_screen.h"
#include "cloud/gpg_cloud_save_system.h"
#include "platform/app_services.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/saved_games.h"
#include "platform/ui_widgets.h"
#include "support/webdav_server.h"

using namespace wallward;

namespace {

// The shipped sign-in screen over a plain scene, against a real WebDAV server.
class SignInScreenShipped : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server.Start()) GTEST_SKIP() << server.problem();
    auto lib = std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR);
    std::vector<ww::DataProblem> problems;
    lib->Open(problems);
    for (auto& p : problems) ADD_FAILURE() << p.ToString();
    engine.SetContent(std::move(lib));
    // The scene is added through the engine's own library, so this has to follow SetContent.
    engine.content()->AddScene("Blank", ww::Json::parse(R"({"objects":[{"name":"Nothing"}]})"));
    ASSERT_TRUE(engine.scenes().SwitchNow("Blank"));
    ww::WebDavOptions o;
    o.caFile = server.caFile();
    games = engine.AddService(std::make_unique<ww::SavedGameService>(ww::MakeWebDavSavedGames(o)));
    GPGCloudSaveSystem::Instance().ClearRestoreError();
  }
  void TearDown() override { engine.world().DestroyEverything(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  CloudSignInScreen* Screen() { return ww::world().FindObjectOfType<CloudSignInScreen>(); }
  void Type(const char* path, const std::string& text) {
    // An object made from a template carries the template's name with "(Clone)" appended, so the
    // path is built from that.
    auto* o = ww::world().FindByPath(std::string(CloudSignInScreen::kTemplate) + "(Clone)/Panel/" + path + "/Field");
    ASSERT_NE(o, nullptr) << path;
    o->GetComponent<ww::InputField>()->SetText(text);
  }
  bool Press(const char* button) {
    auto* o = ww::world().FindByPath(std::string(CloudSignInScreen::kTemplate) + "(Clone)/Panel/" + button);
    // A missing button gives false without touching the null pointer; otherwise the comma presses
    // it and yields true.
    return o && (o->GetComponent<ww::Button>()->Press(), true);
  }

  // Declared before the engine and so destroyed after it, which keeps the server up while the
  // engine and its service shut down.
  wwtest::WebDavServer server;
  ww::Engine engine;
  ww::SavedGameService* games = nullptr;
};

TEST_F(SignInScreenShipped, TheTypedAccountSignsInAndThePasswordLeavesTheField) {
  std::string remembered;
  games->onAccountChanged = [&](const ww::SavedGameCredentials& c) { remembered = c.user + " " + c.url; };
  GPGCloudSaveSystem::Instance().SignIn(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  Frames(20);
  ASSERT_NE(Screen(), nullptr);
  Type("Address", server.url());
  Type("User", wwtest::WebDavServer::kUser);
  Type("Password", "wrong");
  ASSERT_TRUE(Press("SignIn"));
  // Checked before any frame runs: the press itself has to empty the field, without waiting for
  // the server's answer.
  EXPECT_EQ(Screen()->passwordField->text, "");
  // The screen is looked up again on every pass because it can go away and come back while the
  // server decides, so a kept pointer could dangle.
  for (int i = 0; i < 3000 && !Screen(); ++i) Frames(1);
  // Refused: the screen comes back with the reason and the address kept.
  for (int i = 0; i < 3000 && (!Screen() || Screen()->problemText->text.empty()); ++i) Frames(1);
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->problemText->text, ww::SavedGameStatusWords(ww::SavedGameStatus::AuthFailed));
  EXPECT_EQ(Screen()->urlField->text, server.url());
  EXPECT_EQ(Screen()->userField->text, wwtest::WebDavServer::kUser);
  EXPECT_FALSE(GPGCloudSaveSystem::Instance().isAuthenticated());
  // Only the password is typed again; the address and the user must still be in the fields for
  // this attempt to succeed.
  Type("Password", wwtest::WebDavServer::kPassword);
  ASSERT_TRUE(Press("SignIn"));
  for (int i = 0; i < 3000 && !GPGCloudSaveSystem::Instance().isAuthenticated(); ++i) Frames(1);
  EXPECT_TRUE(GPGCloudSaveSystem::Instance().isAuthenticated());
  Frames(2);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(remembered, std::string(wwtest::WebDavServer::kUser) + " " + server.url());
  EXPECT_EQ(engine.prefs().GetInt("IsLoginAuto"), 1);
}

TEST_F(SignInScreenShipped, CancelLeavesThePlayerSignedOut) {
  GPGCloudSaveSystem::Instance().SignIn(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  Frames(20);
  ASSERT_NE(Screen(), nullptr);
  ASSERT_TRUE(Press("Cancel"));
  Frames(3);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_FALSE(GPGCloudSaveSystem::Instance().isAuthenticated());
  // Cancelling counts as an outcome with its own words in the state, yet it must not turn on the
  // automatic sign-in.
  EXPECT_EQ(GPGCloudSaveSystem::Instance().State().error, ww::SavedGameStatusWords(ww::SavedGameStatus::Cancelled));
  EXPECT_EQ(engine.prefs().GetInt("IsLoginAuto"), 0);
}

}  // namespace
