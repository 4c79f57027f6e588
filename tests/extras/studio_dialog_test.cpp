// The studio dialog as shipped (content/templates/extras/tarno_dialog.json), placed
// in a small scene beside a stand-in for the menu it returns to.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/global_value.h"
#include "core/pref_keys.h"
#include "extras/promo_code.h"
#include "extras/studio_cloud.h"
#include "extras/tarno_dialog.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/sqlite_preferences.h"
#include "platform/ui_widgets.h"
#include "support/loopback_http_server.h"

using namespace wallward;

namespace {

// All four entries are 13 characters long, so length is no reason to refuse any of them. The third
// can be matched only by lower-case input, and the last carries quotes and a semicolon.
constexpr const char* kList = "SPRINGARCHERX\nWALLWARD2027Q\nlowercasecode\nA'B\";DROP--1Z\n";

// Runs the shipped dialog in a two-object scene. SetUp only registers the scene; a test installs
// its own preferences or cloud link if it needs them, then calls Open, which loads the scene and
// fills the dialog pointer. The helpers after it look up paths below the dialog's own object, so
// they work only once Open has run.
class StudioDialog : public ::testing::Test {
 protected:
  // The shipped content has to be opened before the scene can use its TarnoDialog template.
  void SetUp() override {
    engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
    std::vector<ww::DataProblem> problems;
    ASSERT_TRUE(engine.content()->Open(problems));
    engine.content()->AddScene("Studio", ww::Json::parse(R"({"objects":[
      {"name": "BaseMenu", "active": false},
      {"template": "TarnoDialog", "active": true,
       "override": [{"type": "TarnoDialog", "objBaseMenu": {"ref": "BaseMenu"}}]}]})"));
  }
  // The game's own cloud link is installed for the whole process; stand-ins go back out.
  void TearDown() override { StudioCloud::Install(gameCloud_); }
  StudioCloud* gameCloud_ = StudioCloud::Installed();

  // The language is set before the switch because the dialog picks its texts as it comes up. A
  // second call loads the scene afresh and replaces the dialog pointer, which the
  // StoryVersionAndShareText test relies on.
  void Open(bool portuguese = false) {
    engine.platform().OverrideLanguage(portuguese);
    std::string err;
    ASSERT_TRUE(engine.scenes().SwitchNow("Studio", &err)) << err;
    dialog = ww::world().FindObjectOfType<TarnoDialog>();
    ASSERT_NE(dialog, nullptr);
    engine.Step(1);
  }
  ww::GameObject* Find(const std::string& path) {
    ww::Transform* t = dialog->gameObject()->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // A missing object and a hidden one both give false, so a false answer does not prove that the
  // path exists.
  bool Shown(const std::string& path) {
    ww::GameObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  // The frame after the click lets its effects settle before the test looks at them.
  void Tap(const std::string& path) {
    std::string why;
    ASSERT_TRUE(ww::ui::Click(Find(path), &why)) << path << ": " << why;
    engine.Step(1);
  }
  // The marker keeps text left in a hidden label from passing as an answer on screen.
  std::string Info() {
    return dialog->textInfo->gameObject()->activeInHierarchy() ? dialog->textInfo->text : "(hidden)";
  }

  // Opens the code tools, types a code and presses OK; steps frames until the answer
  // is in (a real-time bound turns a hang into a failure).
  std::string Redeem(const std::string& typed) {
    // The toggle also closes the tools, so it is tapped only while the field is hidden. That lets
    // a test call this several times in a row.
    if (!Shown("Panel/InputCode")) Tap("Panel/CodeToggle");
    dialog->textInput->SetText(typed);
    Tap("Panel/CodeButton");
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (dialog->isFetchingCode() && std::chrono::steady_clock::now() < until) {
      engine.Step(1);
      // The server answers in real time while the frames are simulated; the short sleep keeps the
      // loop from spinning through thousands of frames meanwhile.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Info();
  }
  // Types a command into the empty hidden field and submits it, as a player would.
  void Submit(const std::string& text) {
    // A refused command stays in the field and typing adds to what is there, so leftovers such as
    // HELLO would spoil the next command.
    dialog->ifield->SetTextWithoutNotify("");
    dialog->ifield->Focus();
    ww::ui::TypeText(text);
    ww::ui::TypeEnter();
  }
  // Submit alone stops before the next frame, for tests that look at what the command did at once;
  // this one also lets that frame run.
  void Command(const std::string& text) {
    Submit(text);
    engine.Step(1);
  }

  ww::Engine engine;
  // Points into the loaded scene, which owns the dialog; null until Open.
  TarnoDialog* dialog = nullptr;
};

// ---- promotional codes ----

TEST_F(StudioDialog, CodesAreCheckedAgainstTheServersListAndCountOncePerDevice) {
  wwtest::LoopbackHttpServer server;
  server.Answer(200, kList);
  Open();
  // Set after Open, since the dialog carrying the setting does not exist earlier.
  dialog->codeServer = server.url();
  // The rows run in order and the coins are running totals. The first success makes 15000, the
  // three refusals after it leave that alone, and the second good code makes 30000.
  struct Step {
    std::string typed, shown;
    int coins;
  } steps[] = {
      {"WALLWARD2027Q", "SUCCESS!", 15000},
      {"WALLWARD2027Q", "EXPIRED...", 15000},
      {"WALLWARD2027", "INVALID...", 15000},  // in the list, but 12 characters
      {"NOTINTHELIST1", "INVALID...", 15000},
      {"SPRINGARCHERX", "SUCCESS!", 30000},
      {"", "INVALID...", 30000},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(Redeem(s.typed), s.shown) << s.typed;
    EXPECT_EQ(GlobalValue::SavedCoins(), s.coins) << s.typed;
  }
  // The code itself is the key; this mark is what turns the second try into EXPIRED.
  EXPECT_EQ(ww::prefs().GetString("WALLWARD2027Q"), "CodeUsed");
  for (const std::string& r : server.requests()) EXPECT_EQ(r, "GET /img/tmp/code.txt HTTP/1.1");
  // One request for each row, six in all: the list is fetched again even for a used code and for
  // an empty one.
  EXPECT_EQ(server.requests().size(), std::size(steps));
}

TEST_F(StudioDialog, TypedCodesAreUpperCasedSoLowerCaseEntriesNeverMatch) {
  wwtest::LoopbackHttpServer server;
  server.Answer(200, kList);
  Open();
  dialog->codeServer = server.url();
  Tap("Panel/CodeToggle");
  dialog->textInput->Focus();
  ww::ui::TypeText("lowercase");
  // Typed in two pieces, so the second is added to text that is already upper-cased.
  ww::ui::TypeText("code");
  EXPECT_EQ(dialog->textInput->text, "LOWERCASECODE");
  Tap("Panel/CodeButton");
  EXPECT_EQ(Info(), "LOADING...");
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dialog->isFetchingCode() && std::chrono::steady_clock::now() < until) engine.Step(1);
  // The list does hold this word in lower case, but the comparison respects case, so the
  // upper-cased text finds no match and no key is written.
  EXPECT_EQ(Info(), "INVALID...");
  EXPECT_FALSE(ww::prefs().HasKey("LOWERCASECODE"));
}

TEST_F(StudioDialog, ServerErrorsAndDeadServersShowError) {
  wwtest::LoopbackHttpServer server;
  // The body still holds the valid list, which shows that the status decides and the text of a
  // failed answer is not used.
  server.Answer(500, kList);
  Open();
  dialog->codeServer = server.url();
  EXPECT_EQ(Redeem("WALLWARD2027Q"), "ERROR :(");
  server.Answer(404, "");
  EXPECT_EQ(Redeem("WALLWARD2027Q"), "ERROR :(");
  // Nothing listens on this port, so the connection itself fails instead of returning a status.
  dialog->codeServer = "http://127.0.0.1:" + std::to_string(wwtest::LoopbackHttpServer::ClosedPort());
  EXPECT_EQ(Redeem("WALLWARD2027Q"), "ERROR :(");
  // A failed fetch must not use up the code: without a key it can still be redeemed later.
  EXPECT_FALSE(ww::prefs().HasKey("WALLWARD2027Q"));
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
}

// The frames go on while the server keeps the game waiting; the answer is taken in
// by the routine on the main loop once it comes, or gives up after the timeout.
TEST_F(StudioDialog, ASlowServerNeverHoldsUpTheFrames) {
  wwtest::LoopbackHttpServer server;
  server.Answer(200, kList);
  // The server keeps its answer back until Release, so the request stays open for as long as the
  // test wants.
  server.Hold();
  Open();
  dialog->codeServer = server.url();
  Tap("Panel/CodeToggle");
  dialog->textInput->SetText("WALLWARD2027Q");
  Tap("Panel/CodeButton");
  int frames = engine.time().frameCount;
  // Half a second of frames. If the fetch ran inside a frame, this call would be stuck waiting for
  // the held server.
  engine.Step(30);
  EXPECT_EQ(engine.time().frameCount, frames + 30);
  EXPECT_EQ(Info(), "LOADING...");
  EXPECT_TRUE(dialog->isFetchingCode());
  server.Release();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dialog->isFetchingCode() && std::chrono::steady_clock::now() < until) engine.Step(1);
  EXPECT_EQ(Info(), "SUCCESS!");

  server.Hold();
  // The server is held again, and this time the short timeout has to end the wait. The code tools
  // are still open from the first half, so the text is set directly.
  dialog->codeTimeout = 0.3f;
  dialog->textInput->SetText("SPRINGARCHERX");
  Tap("Panel/CodeButton");
  until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dialog->isFetchingCode() && std::chrono::steady_clock::now() < until) engine.Step(1);
  EXPECT_EQ(Info(), "ERROR :(");
  EXPECT_FALSE(ww::prefs().HasKey("SPRINGARCHERX"));
  // Let go before the server is destroyed at the end of the test.
  server.Release();
}

// A code is the player's text used as a key: it reaches the disk through bound
// parameters, quotes and all, and nothing else in the store is touched.
TEST_F(StudioDialog, ACodeWithQuotesIsStoredAsItStands) {
  std::string path = ::testing::TempDir() + "wallward_studio_codes-" + std::to_string(::getpid()) + ".db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  // Installed before Open so that everything the dialog writes goes to the file.
  engine.SetPreferences(std::make_unique<ww::SqlitePreferenceStore>(path));
  // An unrelated key; finding it unchanged later shows that the quotes in the code did not disturb
  // other rows.
  ww::prefs().SetInt("Sentinel", 7);
  wwtest::LoopbackHttpServer server;
  server.Answer(200, kList);
  Open();
  dialog->codeServer = server.url();
  const std::string code = "A'B\";DROP--1Z";
  ASSERT_EQ(CharacterCount(code), kPromoCodeLength);
  EXPECT_EQ(Redeem(code), "SUCCESS!");
  engine.Step(1);
  {
    // A second store on the same file reads what reached the disk, not what the first store holds
    // in memory. The block closes it before the files are deleted.
    ww::SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetString(code), "CodeUsed");
    EXPECT_EQ(reopened.GetInt("Coins"), 15000);
    EXPECT_EQ(reopened.GetInt("Sentinel"), 7);
  }
  // The file-backed store is replaced first, so that its files are no longer in use when they are
  // removed.
  engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST(PromoCode, OnlyWholeThirteenCharacterCodesFromTheListCount) {
  ww::MemoryPreferenceStore prefs;
  // The first argument is the server's list and the second the typed code. Here the code is the
  // first 12 characters of a listed one; in the next call the code has 13 but the list holds only
  // 12 of them.
  EXPECT_EQ(RedeemPromoCode("ABCDEFGHIJKLM", "ABCDEFGHIJKL", prefs), CodeOutcome::Invalid);
  EXPECT_EQ(RedeemPromoCode("ABCDEFGHIJKL", "ABCDEFGHIJKLM", prefs), CodeOutcome::Invalid);
  // Thirteen characters, fourteen bytes: the length counts characters.
  EXPECT_EQ(RedeemPromoCode("x \xC3\x87"
                            "ABCDEFGHIJKL y",
                            "\xC3\x87"
                            "ABCDEFGHIJKL",
                            prefs),
            CodeOutcome::Success);
  EXPECT_EQ(prefs.GetInt("Coins"), 15000);
  prefs.SetInt("Coins", 2147480000);
  // 2147480000 plus 15000 would be 2147495000, past the largest 32-bit int. The code still counts
  // as redeemed. It has to be a new one, as the earlier code is already marked as used.
  EXPECT_EQ(RedeemPromoCode("ZBCDEFGHIJKLM", "ZBCDEFGHIJKLM", prefs), CodeOutcome::Success);
  EXPECT_EQ(prefs.GetInt("Coins"), 2147483647);  // the balance stops at the top
}

TEST_F(StudioDialog, TheAccessWordIsASetting) {
  Open();
  EXPECT_EQ(dialog->accessWord.size(), 5u);
  Tap("Panel/CodeToggle");
  dialog->textInput->SetText(dialog->accessWord);
  // Called directly, without the OK button, so no code server is needed: the typed text is
  // compared with the setting.
  dialog->GetSecretWord();
  EXPECT_EQ(Info(), "SUCCESS!");
  // Four characters cannot equal the five-character word, whatever the setting holds.
  dialog->textInput->SetText("TARN");
  dialog->GetSecretWord();
  EXPECT_EQ(Info(), "ERROR :(");
}

// ---- the command field ----

TEST_F(StudioDialog, TheUnlockCommandStopsAtTheLastLevelWithThreeStarsEach) {
  Open();
  // Submit is used here, not Command, because the redraw flag checked below is cleared by the next
  // frame. The number 500 is cut to 170.
  Submit(dialog->tfield8 + "500");
  EXPECT_EQ(GlobalValue::LevelPass(), 170);
  for (int level = 1; level <= 170; ++level) ASSERT_EQ(GlobalValue::LevelStar(level), 3) << level;
  EXPECT_FALSE(ww::prefs().HasKey(GlobalValue::LevelStarKey(171)));
  EXPECT_EQ(dialog->ifield->text, "");
  // The map is told to redraw for one frame.
  EXPECT_EQ(ww::prefs().GetInt(keys::isUpdateLevelUnlock), 1);
  engine.Step(1);
  EXPECT_EQ(ww::prefs().GetInt(keys::isUpdateLevelUnlock), 0);

  // Without this, the 170 levels from the first command would hide what the second one does.
  ww::prefs().DeleteAll();
  Command(dialog->tfield8 + "12");
  EXPECT_EQ(GlobalValue::LevelPass(), 12);
  EXPECT_EQ(GlobalValue::LevelStar(12), 3);
  EXPECT_FALSE(ww::prefs().HasKey(GlobalValue::LevelStarKey(13)));
}

TEST_F(StudioDialog, CommandWordsSetTheirKeys) {
  Open();
  struct Case {
    // A pointer to member, so each word is read from the dialog when its row runs and changing the
    // setting needs no change here.
    std::string TarnoDialog::*word;
    std::vector<const char*> keys;
  } cases[] = {
      {&TarnoDialog::tfield3, {"removeInterstitialAds"}},
      {&TarnoDialog::tfield4,
       {"isDiscoveredLevel1", "isDiscoveredLevel2", "PassedDiscoveredLevel1", "PassedDiscoveredLevel2"}},
      {&TarnoDialog::tfield5, {"Challenge1", "Challenge2", "Challenge3", "Challenge4", "Challenge5", "Challenge6"}},
      {&TarnoDialog::tfield6, {"finishMiniGameMemory", "finishMiniGameDodge"}},
      {&TarnoDialog::tfield7, {"ChallengeHiddenLevel", "EpicSpecial", "LegendarySpecial"}},
      {&TarnoDialog::tfield10, {"Epic1", "Epic2", "Epic3", "Epic4", "Epic5"}},
      {&TarnoDialog::tfield11, {"Legendary1", "Legendary2", "Legendary3", "Legendary4"}},
  };
  for (const Case& c : cases) {
    // Emptied for each row so that the count below covers this command's keys alone.
    ww::prefs().DeleteAll();
    const std::string word = dialog->*c.word;
    ASSERT_FALSE(word.empty());
    Command(word);
    for (const char* k : c.keys) EXPECT_EQ(ww::prefs().GetInt(k), 1) << word << " " << k;
    // With the loop above, an equal count proves that the command wrote these keys and nothing
    // else; six for tfield5, for example.
    EXPECT_EQ(ww::prefs().values().size(), c.keys.size()) << word;
    EXPECT_EQ(dialog->ifield->text, "") << word;
  }
  // Not a command: nothing changes and the text stays.
  ww::prefs().DeleteAll();
  Command("HELLO");
  EXPECT_TRUE(ww::prefs().values().empty());
  EXPECT_EQ(dialog->ifield->text, "HELLO");
}

TEST_F(StudioDialog, TheCoinCommandAddsItsNumberAndABadNumberRunsNothing) {
  Open();
  GlobalValue::SavedCoins(100);
  // The balance goes from 100 to 2600; the next command would take it to -2400 and is stopped at
  // 0.
  Command(dialog->tfield2 + "2500");
  EXPECT_EQ(GlobalValue::SavedCoins(), 2600);
  Command(dialog->tfield2 + "-5000");
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);  // never below nothing
  // Too large for a 32-bit int, so the whole command is refused. The unlock command differs: it
  // cuts a level that is too high down to the last one.
  Command(dialog->tfield2 + "99999999999");
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  EXPECT_EQ(dialog->ifield->text, dialog->tfield2 + "99999999999");  // the failed submission stays in view
  // The digits in front are not used on their own: the balance would otherwise be 12.
  Command(dialog->tfield2 + "12abc");
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  EXPECT_EQ(dialog->ifield->text, dialog->tfield2 + "12abc");
}

TEST_F(StudioDialog, TheWipeCommandRestartsAtTheSplashWithEveryKeyGone) {
  std::string path = ::testing::TempDir() + "wallward_studio_wipe-" + std::to_string(::getpid()) + ".db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  // A file-backed store, so that the test can check that the keys are gone from the disk as well
  // as from memory.
  engine.SetPreferences(std::make_unique<ww::SqlitePreferenceStore>(path));
  Open();
  ww::prefs().SetInt("Coins", 90000);
  GlobalValue::LevelPass(40);
  GlobalValue::LevelStar(40, 3);
  ww::prefs().SetInt(keys::IsFirstLoginInTheCloud, 1);
  ww::prefs().SetString("WALLWARD2027Q", "CodeUsed");
  // A value other than the start-up one, so that finding 1 afterwards shows the key was written
  // anew and not just left in place.
  ww::prefs().SetInt("currentWord", 4);
  engine.Step(1);

  Command(dialog->tfield);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Logo");
  // Only what a first start writes is there again: the splash's start-up keys.
  for (const char* k : {"Coins", "LevelReached", "LevelStars40", "IsFirstLoginInTheCloud", "WALLWARD2027Q"})
    EXPECT_FALSE(ww::prefs().HasKey(k)) << k;
  EXPECT_EQ(ww::prefs().GetInt("currentWord"), 1);
  engine.Step(1);
  // Read back through a second store, since the first one could answer from memory.
  ww::SqlitePreferenceStore reopened(path);
  for (const char* k : {"Coins", "LevelReached", "LevelStars40", "IsFirstLoginInTheCloud", "WALLWARD2027Q"})
    EXPECT_FALSE(reopened.HasKey(k)) << k;
  engine.SetPreferences(std::make_unique<ww::MemoryPreferenceStore>());
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

TEST_F(StudioDialog, TheRestartCommandGoesThroughTheSplashAndKeepsTheProgress) {
  Open();
  ww::prefs().SetInt("Coins", 500);
  // It lands on the same scene as the wipe; the coins that survive are what tells the two commands
  // apart.
  Command(dialog->tfield9);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Logo");
  EXPECT_EQ(ww::prefs().GetInt("Coins"), 500);
}

// ---- texts, links and sharing ----

TEST_F(StudioDialog, StoryVersionAndShareTextFollowTheDeviceLanguage) {
  // The lengths are in characters, not bytes, so accented letters count once. They pin the shipped
  // texts: an edit to either story or share text needs new numbers here.
  struct Case {
    bool portuguese;
    const char* tag;
    int storyLength, bodyLength;
  } cases[] = {{false, "en-US", 1212, 163}, {true, "pt-BR", 1284, 171}};
  for (const Case& c : cases) {
    Open(c.portuguese);
    EXPECT_EQ(dialog->textVersion->text, "Version: " + engine.platform().applicationVersion());
    const std::string& story = dialog->textPlot->text;
    EXPECT_EQ(CharacterCount(story), c.storyLength);
    int paragraphs = 1;
    // Paragraphs are counted by the blank lines between them, so three separators make four.
    // Searching on from two characters later steps past the match just found.
    for (size_t at = story.find("\n\n"); at != std::string::npos; at = story.find("\n\n", at + 2)) ++paragraphs;
    EXPECT_EQ(paragraphs, 4);
    EXPECT_TRUE(dialog->gameUrl.ends_with(c.tag)) << dialog->gameUrl;
    // The share text ends with the link, so the link for the language has to be chosen before the
    // text is put together.
    EXPECT_TRUE(dialog->body.ends_with(" " + dialog->gameUrl));
    EXPECT_EQ(CharacterCount(dialog->body), c.bodyLength);
  }
}

TEST_F(StudioDialog, RateMoreGamesAndShareUseTheirSettings) {
  // The share button acts only on Android, as the end of this test shows.
  engine.platform().OverrideAndroid(true);
  Open();
  Tap("Panel/RateButton");
  Tap("Panel/MoreGamesButton");
  // The platform records opened links in order, so the first belongs to the rate button and the
  // second to the other one.
  ASSERT_EQ(engine.platform().openedUrls().size(), 2u);
  EXPECT_EQ(engine.platform().openedUrls()[0], dialog->gameUrl);
  EXPECT_EQ(engine.platform().openedUrls()[1], dialog->allGamesUrl);
  Tap("Panel/ShareButton");
  ASSERT_EQ(engine.platform().shareRequests().size(), 1u);
  EXPECT_EQ(engine.platform().shareRequests()[0].subject, "Wallward Premium");
  EXPECT_EQ(engine.platform().shareRequests()[0].text, dialog->body);
  // Off Android the share button does nothing.
  engine.platform().OverrideAndroid(false);
  // The tap itself still goes through; the count staying at 1 shows that no request was made.
  Tap("Panel/ShareButton");
  EXPECT_EQ(engine.platform().shareRequests().size(), 1u);
}

TEST_F(StudioDialog, PagesAndTogglesShowOneThingAtATime) {
  Open();
  EXPECT_TRUE(Shown("Panel/Title"));
  EXPECT_FALSE(Shown("Panel/TextPlot"));
  EXPECT_FALSE(Shown("Panel/InputCode"));
  EXPECT_FALSE(Shown("Panel/TextInfo"));
  EXPECT_EQ(dialog->textInput->placeholder, "MAGIC WORD...");

  Tap("Panel/StoryButton");
  EXPECT_TRUE(Shown("Panel/TextPlot"));
  EXPECT_TRUE(Shown("Panel/BackButton"));
  EXPECT_FALSE(Shown("Panel/Title"));
  EXPECT_FALSE(Shown("Panel/MoreButton"));
  Tap("Panel/BackButton");
  EXPECT_FALSE(Shown("Panel/TextPlot"));
  EXPECT_TRUE(Shown("Panel/Title"));
  EXPECT_TRUE(Shown("Panel/MoreButton"));

  Tap("Panel/MoreButton");
  EXPECT_TRUE(Shown("Panel/LessPanel"));
  EXPECT_FALSE(Shown("Panel/MoreButton"));
  Tap("Panel/LessPanel/LessButton");
  EXPECT_TRUE(Shown("Panel/MoreButton"));

  Tap("Panel/CodeToggle");
  EXPECT_TRUE(Shown("Panel/InputCode"));
  EXPECT_TRUE(Shown("Panel/CodeButton"));
  Tap("Panel/CodeToggle");
  EXPECT_FALSE(Shown("Panel/InputCode"));

  // Closing shows the menu again; opening again starts from the front page.
  Tap("Panel/StoryButton");
  // Closed while the story page is open, so the checks after reopening prove that the dialog goes
  // back to its front page and does not resume where it was.
  Tap("Panel/CloseButton");
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_TRUE(ww::world().Find("BaseMenu") != nullptr);
  dialog->gameObject()->SetActive(true);
  engine.Step(1);
  EXPECT_FALSE(Shown("Panel/TextPlot"));
  EXPECT_TRUE(Shown("Panel/Title"));
}

// ---- the cloud-save button ----

class FakeCloud : public StudioCloud {
 public:
  // Tests set these to choose what the dialog sees. Nothing here changes signedIn: SignIn only
  // counts the call and keeps its indicators, so a sign-in stays pending until the test flips the
  // flag.
  bool supported = true, signedIn = false, online = true;
  int signIns = 0, uploads = 0;
  SignInIndicators last;
  bool IsSupported() const override { return supported; }
  bool isAuthenticated() const override { return signedIn; }
  bool isNetworkReachable() const override { return online; }
  void SignIn(const SignInIndicators& i) override {
    ++signIns;
    last = i;
  }
  void SaveSavedGameGC() override { ++uploads; }
};

TEST_F(StudioDialog, WithoutACloudServiceTheSaveButtonSaysItIsNotAvailable) {
  Open();
  EXPECT_TRUE(Shown("Panel/SaveButton/WarningSave"));
  Tap("Panel/SaveButton");
  EXPECT_TRUE(Shown("Panel/SaveMsg"));
  EXPECT_TRUE(Shown("Panel/SaveMsg/TextMsgSupported"));
  EXPECT_FALSE(Shown("Panel/SaveMsg/TextMsgInternet"));
  Tap("Panel/SaveMsg/OkButton");
  EXPECT_FALSE(Shown("Panel/SaveMsg"));
}

TEST_F(StudioDialog, SaveButtonSignsInUploadsOrExplainsTheNetwork) {
  FakeCloud cloud;
  StudioCloud::Install(&cloud);
  cloud.online = false;
  Open();
  Tap("Panel/SaveButton");
  EXPECT_TRUE(Shown("Panel/SaveMsg/TextMsgInternet"));
  EXPECT_FALSE(Shown("Panel/SaveMsg/TextMsgSupported"));
  // The network is checked first: offline, the tap explains the problem and does not try to sign
  // in.
  EXPECT_EQ(cloud.signIns, 0);
  Tap("Panel/SaveMsg/OkButton");

  // Online but signed out: a sign-in with the busy mark, and a note when it drags on.
  cloud.online = true;
  Tap("Panel/SaveButton");
  EXPECT_EQ(cloud.signIns, 1);
  // The dialog passes its own button along with the request, so the cloud link has the controls to
  // update while it works.
  EXPECT_EQ(cloud.last.buttonSave.get(), dialog->buttonSave.get());
  EXPECT_FALSE(dialog->buttonSave->interactable);
  EXPECT_TRUE(Shown("Panel/SaveButton/ProgressSave"));
  EXPECT_FALSE(Shown("Panel/SaveButton/WarningSave"));
  // 14 seconds of frames, still without the note. The 61 after them pass the 15-second mark, so
  // the note has to appear between the two checks.
  engine.Step(14 * 60);
  EXPECT_FALSE(Shown("Panel/TextInfoLater"));
  engine.Step(61);
  EXPECT_TRUE(Shown("Panel/TextInfoLater"));
  EXPECT_FALSE(Shown("Panel/Title"));

  // Signed in: an upload only once the first cloud check is settled.
  cloud.signedIn = true;
  dialog->buttonSave->interactable = true;
  Tap("Panel/SaveButton");
  // Being signed in is not enough: with the first-login key unset nothing is uploaded. Setting it
  // to 1 lets the same tap through.
  EXPECT_EQ(cloud.uploads, 0);
  ww::prefs().SetInt(keys::IsFirstLoginInTheCloud, 1);
  Tap("Panel/SaveButton");
  EXPECT_EQ(cloud.uploads, 1);

  // Opening the dialog again shows the signed-in mark.
  dialog->gameObject()->SetActive(false);
  // No frame is stepped before the checks, so the marks have to be refreshed by the activation
  // itself.
  dialog->gameObject()->SetActive(true);
  EXPECT_TRUE(Shown("Panel/SaveButton/SuccessSave"));
  EXPECT_FALSE(Shown("Panel/SaveButton/WarningSave"));
  EXPECT_FALSE(Shown("Panel/TextInfoLater"));
}

TEST_F(StudioDialog, ClosingTheDialogStopsTheSignInWatch) {
  FakeCloud cloud;
  StudioCloud::Install(&cloud);
  Open();
  Tap("Panel/SaveButton");
  dialog->gameObject()->SetActive(false);
  // 20 seconds, well past the point where the note would appear if the watch were still running.
  engine.Step(20 * 60);
  dialog->gameObject()->SetActive(true);
  engine.Step(1);
  EXPECT_FALSE(Shown("Panel/TextInfoLater"));
  EXPECT_TRUE(Shown("Panel/Title"));
}

}  // namespace

namespace {

// The dialog as the player meets it: the studio button of the shipped main menu opens
// it over the home rows, and its close button brings the rows back.
TEST(ShippedMenuStudioDialog, OpensFromTheHomeScreenAndClosesBackToIt) {
  // The fixture is not used here: the dialog comes from the Menu scene itself, so paths start at
  // the scene's root.
  ww::Engine engine;
  engine.SetContent(std::make_unique<ww::ContentLibrary>(WALLWARD_CONTENT_DIR));
  std::vector<ww::DataProblem> problems;
  ASSERT_TRUE(engine.content()->Open(problems));
  std::string err;
  ASSERT_TRUE(engine.scenes().SwitchNow("Menu", &err)) << err;
  engine.Step(2);
  ww::GameObject* dialog = ww::world().FindByPath("StudioDialog");
  ww::GameObject* home = ww::world().FindByPath("Canvas/Main");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(home, nullptr);
  // The dialog is part of the menu from the start but switched off, so the pointer taken here
  // stays usable through opening and closing.
  EXPECT_FALSE(dialog->activeSelf());
  std::string why;
  ASSERT_TRUE(ww::ui::Click(ww::world().FindByPath("Canvas/Main/Buttons2/Studio"), &why)) << why;
  engine.Step(2);
  ASSERT_TRUE(dialog->activeInHierarchy());
  EXPECT_FALSE(home->activeSelf());
  auto* studio = dialog->GetComponent<TarnoDialog>();
  ASSERT_NE(studio, nullptr);
  EXPECT_EQ(studio->textVersion->text, "Version: " + engine.platform().applicationVersion());
  // Goes to an inner page first, so closing is tried from there and not just from the front page.
  ASSERT_TRUE(ww::ui::Click(ww::world().FindByPath("StudioDialog/Panel/StoryButton"), &why)) << why;
  engine.Step(1);
  EXPECT_TRUE(ww::world().FindByPath("StudioDialog/Panel/TextPlot")->activeInHierarchy());
  ASSERT_TRUE(ww::ui::Click(ww::world().FindByPath("StudioDialog/Panel/CloseButton"), &why)) << why;
  engine.Step(1);
  EXPECT_FALSE(dialog->activeSelf());
  // Checks the parents too: the rows must really be back on screen, not merely switched on under a
  // hidden parent.
  EXPECT_TRUE(home->activeInHierarchy());
}

}  // namespace
