/*
 * Drives a menu dialog with links and sharing, a story page, promotional codes, typed commands and
 * a cloud save button. Start builds the localized link and share text, and each opening puts the
 * panels back to their resting view. Pages are switched by showing and hiding objects rather than
 * by loading anything. Work that takes time runs in coroutines whose handles are kept, so a new
 * request replaces the old one: the code download, the sign-in wait and the level-unlock signal.
 * Two input fields are kept apart: textInput for codes, ifield for commands.
 */
#include "extras/tarno_dialog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "extras/promo_code.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/scheduler.h"
#include "platform/ui_widgets.h"
#include "platform/web_get.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {

constexpr float kClickVolume = 0.3f;

// A decimal integer as a player would type it: optional blanks, an optional sign,
// digits, optional blanks; anything else, or a value beyond 32 bits, is no number.
bool ParseDecimal(const std::string& text, int& out) {
  size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  // For "  -12 " the two loops leave i at 2 and n at 5, so core is "-12". Blanks inside the number
  // are refused below, as they aren't digits.
  std::string core = text.substr(i, n - i);
  if (core.empty()) return false;
  size_t digits = (core[0] == '+' || core[0] == '-') ? 1 : 0;
  if (digits == core.size()) return false;
  for (size_t k = digits; k < core.size(); ++k)
    if (core[k] < '0' || core[k] > '9') return false;
  // strtoll sets errno on overflow but doesn't clear it, so an earlier ERANGE would otherwise
  // reject a good number. The int range test then catches values such as 3000000000 that fit 64
  // bits.
  errno = 0;
  long long v = std::strtoll(core.c_str(), nullptr, 10);
  if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  out = int(v);
  return true;
}

// An empty command word is switched off: it would match every submission.
bool Equals(const std::string& text, const std::string& word) { return !word.empty() && text == word; }
bool Contains(const std::string& text, const std::string& word) {
  return !word.empty() && text.find(word) != std::string::npos;
}

void SetAll(std::initializer_list<std::string> names) {
  for (auto& k : names) ww::prefs().SetInt(k, 1);
}

}  // namespace

// ---- D1, D2: start and enable ----

void TarnoDialog::Start() {
  if (textVersion) textVersion->text = "Version: " + ww::platform().applicationVersion();
  const bool pt = ww::platform().isPortuguese();
  gameUrl = storePageUrl + (pt ? "pt-BR" : "en-US");
  body = (pt ? shareTextPortuguese : shareTextEnglish) + " " + gameUrl;
  if (textPlot) textPlot->text = pt ? storyPortuguese : storyEnglish;
}

void TarnoDialog::OnEnable() {
  StudioCloud* cloud = StudioCloud::Installed();
  const bool signedIn = cloud && cloud->isAuthenticated();
  ui::Show(imgSuccessSave, signedIn);
  ui::Show(imgWarningSave, !signedIn);
  ui::Hide(imgProgressSave);
  ui::Show(objTittle);
  ui::Hide(objTextInfoLater);
  // MyGCSave switches this button off while a sign-in runs; reopening makes it usable again
  // whatever became of that attempt.
  if (buttonSave) buttonSave->interactable = true;
  showTextPlot(false);
  showToolsCode(false);
  if (textInfo) textInfo->gameObject()->SetActive(false);
  ResetCodeField();
}

void TarnoDialog::OnDisable() {
  // Stops the pending hint, so it can't swap the title after the dialog has closed. The handle is
  // emptied here because the stopped routine won't reach its own reset.
  if (myWaitToInfoLater) StopCoroutine(myWaitToInfoLater);
  myWaitToInfoLater = {};
}

// ---- D3: links and sharing ----

void TarnoDialog::PlayClick() {
  if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->soundClick, kClickVolume);
}

void TarnoDialog::CloseTARNODialog() {
  PlayClick();
  ui::Show(objBaseMenu);
  gameObject()->SetActive(false);
}

void TarnoDialog::myRateUs() {
  // The flag is true only during the OpenURL call, so it tells that the call is in progress, not
  // that the page was visited.
  isRateUs = true;
  ww::platform().OpenURL(gameUrl);
  isRateUs = false;
}

void TarnoDialog::myMoreGames() {
  isMoreGames = true;
  ww::platform().OpenURL(allGamesUrl);
  isMoreGames = false;
}

void TarnoDialog::myShare() {
  if (!ww::platform().isAndroid()) return;
  isShare = true;
  ww::platform().Share(subject, body);
  isShare = false;
}

// ---- D4, D5: story page and code tools ----

void TarnoDialog::ResetToggles() {
  ui::Show(objButtonMore);
  ui::Hide(objButtonLess);
}

void TarnoDialog::showTextPlot(bool isShow) {
  ui::Hide(objSaveMsg);
  ResetToggles();
  if (isShow) {
    PlayClick();
    ui::Hide(objTittle);
    ui::Hide(objButtonMore);
    ui::Hide(objButtonLess);
    ui::Show(objTextPlot);
    ui::Show(objButtonBack);
  } else {
    ui::Show(objTittle);
    ResetToggles();
    ui::Hide(objTextPlot);
    ui::Hide(objButtonBack);
  }
}

void TarnoDialog::showToolsCode(bool isShow) {
  ui::Hide(objSaveMsg);
  ResetToggles();
  if (isShow) {
    ui::Hide(objButtonMore);
    ui::Hide(objButtonLess);
    ui::Show(objButtonCode);
    ui::Show(objInputCode);
  } else {
    ui::Hide(objButtonCode);
    ui::Hide(objInputCode);
  }
}

void TarnoDialog::ResetCodeField() {
  if (!textInput) return;
  // The prompt stands in the empty field, so the player never has to erase it first.
  textInput->placeholder = kCodePrompt;
  textInput->SetTextWithoutNotify("");
}

void TarnoDialog::setShowToolsCode() {
  isShowCode = !isShowCode;
  showToolsCode(isShowCode);
  if (textInfo) textInfo->gameObject()->SetActive(false);
  ResetCodeField();
}

void TarnoDialog::OnValueChangedToCode() {
  // Writing the capitals back with notification could raise the change event again from inside its
  // own handler. Only ASCII letters change, so accented characters stay as typed.
  if (textInput) textInput->SetTextWithoutNotify(UpperCased(textInput->text));
}

void TarnoDialog::ShowInfo(const std::string& text) {
  if (!textInfo) return;
  textInfo->gameObject()->SetActive(true);
  textInfo->text = text;
}

void TarnoDialog::MyLoadCode() { ShowInfo("LOADING..."); }

// ---- D6, D7: codes ----

void TarnoDialog::GetText() {
  // A second press drops the first download, so one press's answer can't redeem or report after
  // another's.
  if (codeFetch_) StopCoroutine(codeFetch_);
  codeFetch_ = StartCoroutine(FetchCodeList());
}

ww::Routine TarnoDialog::FetchCodeList() {
  ww::WebGetOptions options;
  options.timeoutSeconds = codeTimeout;
  std::shared_ptr<ww::WebGet> request = ww::WebGet::Start(codeServer + kCodeListPath, options);
  // Frames go on while the worker waits for the server; the answer is read here.
  while (!request->isDone()) co_await ww::NextFrame{};
  codeFetch_ = {};
  // A failed download ends here, before the code is compared or marked spent, so the player can
  // try again.
  if (!request->result().ok()) {
    ShowInfo("ERROR :(");
    co_return;
  }
  // Read after the wait: text changed during the download is what gets checked, not what stood
  // there at the press.
  std::string code = textInput ? textInput->text : std::string();
  CodeOutcome outcome = RedeemPromoCode(request->result().body, code, ww::prefs());
  if (outcome == CodeOutcome::Success && SoundManager::Instance) SoundManager::Instance->Purchased();
  ShowInfo(CodeOutcomeText(outcome));
}

bool TarnoDialog::isFetchingCode() const { return ww::Engine::current().scheduler().IsRunning(codeFetch_); }

void TarnoDialog::GetSecretWord() {
  const std::string typed = textInput ? textInput->text : std::string();
  // An empty accessWord never matches, so an unset word can't be met by an empty field. Only the
  // message depends on the result.
  ShowInfo(!accessWord.empty() && typed == accessWord ? "SUCCESS!" : "ERROR :(");
}

// ---- D8, D9: command field ----

void TarnoDialog::toField() {
  if (!ifield) return;
  RunCommand(ifield->text);
}

// Tests each command word in turn. A match runs its action and calls done(), which empties text,
// so the remaining tests fail and one submission runs at most one command. False means a number
// couldn't be read, and the field then keeps its text. True also covers text that matched nothing.
bool TarnoDialog::RunCommand(const std::string& submitted) {
  // Copied because toField passes the field's own text by reference, and done() empties that
  // field.
  std::string text = submitted;
  auto done = [&] {
    ifield->SetTextWithoutNotify("");
    text.clear();
  };
  if (Equals(text, tfield)) {
    ww::prefs().DeleteAll();
    ww::scenes().LoadScene("Logo");
    done();
  }
  if (Contains(text, tfield2)) {
    int amount = 0;
    // The number starts after six characters, wherever the word was found: a ten-character text
    // leaves four for it. A text of six or fewer gives an empty string, which ParseDecimal
    // refuses.
    if (!ParseDecimal(text.size() > 6 ? text.substr(6) : std::string(), amount)) return false;
    long long coins = (long long)GlobalValue::SavedCoins() + amount;
    // A negative amount takes coins away. With 100 saved, -250 sums to -150 and is stored as 0;
    // the 64-bit sum lets a large gift stop at INT_MAX.
    GlobalValue::SavedCoins(coins < 0 ? 0 : coins > INT_MAX ? INT_MAX : int(coins));
    done();
  }
  if (Equals(text, tfield3)) {
    ww::prefs().SetInt(keys::removeInterstitialAds, 1);
    done();
  }
  if (Equals(text, tfield4)) {
    SetAll({"isDiscoveredLevel1", "isDiscoveredLevel2", "PassedDiscoveredLevel1", "PassedDiscoveredLevel2"});
    done();
  }
  if (Equals(text, tfield5)) {
    SetAll({"Challenge1", "Challenge2", "Challenge3", "Challenge4", "Challenge5", "Challenge6"});
    done();
  }
  if (Equals(text, tfield6)) {
    SetAll({"finishMiniGameMemory", "finishMiniGameDodge"});
    done();
  }
  if (Equals(text, tfield7)) {
    SetAll({"ChallengeHiddenLevel", "EpicSpecial", "LegendarySpecial"});
    done();
  }
  if (Contains(text, tfield8)) {
    int n = 0;
    if (!ParseDecimal(text.size() > 7 ? text.substr(7) : std::string(), n)) return false;
    // A number above finishGameAtLevel unlocks only up to that level. Here the number starts after
    // seven characters, not six.
    UnlockWorld(std::min(n, GlobalValue::finishGameAtLevel));
    done();
  }
  if (Equals(text, tfield9)) {
    ww::scenes().LoadScene("Logo");
    done();
  }
  if (Equals(text, tfield10)) {
    SetAll({"Epic1", "Epic2", "Epic3", "Epic4", "Epic5"});
    done();
  }
  if (Equals(text, tfield11)) {
    SetAll({"Legendary1", "Legendary2", "Legendary3", "Legendary4"});
    done();
  }
  return true;
}

void TarnoDialog::UnlockWorld(int levelPass) {
  // "LevelReached" has no meaning below 0.
  if (levelPass < 0) levelPass = 0;
  GlobalValue::LevelPass(levelPass);
  // A pass of 4 gives levels 1 to 4 three stars each; 0 gives none. The upper limit is applied in
  // RunCommand, so a direct call has to keep to it itself.
  for (int level = 1; level <= levelPass; ++level) GlobalValue::LevelStar(level, 3);
  ww::prefs().SetInt(keys::isUpdateLevelUnlock, 1);
  // A wait left from an earlier unlock would clear the flag just set, so it is replaced.
  if (myWaitForUnlockLevel) StopCoroutine(myWaitForUnlockLevel);
  myWaitForUnlockLevel = StartCoroutine(WaitForUnlockLevel());
}

ww::Routine TarnoDialog::WaitForUnlockLevel() {
  // Hands control back before the flag is cleared, giving other code a chance to see it as 1.
  co_await ww::WaitForSeconds(0);
  ww::prefs().SetInt(keys::isUpdateLevelUnlock, 0);
  myWaitForUnlockLevel = {};
}

// ---- D10, D11: cloud save ----

void TarnoDialog::MyGCSave() {
  StudioCloud* cloud = StudioCloud::Installed();
  const bool supported = cloud && cloud->IsSupported();
  if (supported && cloud->isAuthenticated()) {
    // A signed-in player saves only once the first-login mark is 1; until then the press ends here
    // with no sound or message.
    if (ww::prefs().GetInt(keys::IsFirstLoginInTheCloud, 0) != 1) return;
    cloud->SaveSavedGameGC();
    if (animSuccessSave) animSuccessSave->Play("Open");
    PlayClick();
    return;
  }
  if (supported && cloud->isNetworkReachable()) {
    // Off so that a second press can't start another sign-in; the button goes to SignIn along with
    // the other indicators.
    if (buttonSave) buttonSave->interactable = false;
    if (myWaitToInfoLater) StopCoroutine(myWaitToInfoLater);
    myWaitToInfoLater = StartCoroutine(WaitToInfoLater());
    ui::Hide(imgSuccessSave);
    ui::Hide(imgWarningSave);
    ui::Show(imgProgressSave);
    // Called after the marks are set, so an outcome SignIn reports on them isn't overwritten by
    // the progress view.
    cloud->SignIn({imgProgressSave, imgWarningSave, imgSuccessSave, buttonSave, objTittle, objTextInfoLater});
    return;
  }
  MyShowMoreSaveMsg();
}

void TarnoDialog::MyShowMoreSaveMsg() {
  StudioCloud* cloud = StudioCloud::Installed();
  const bool supported = cloud && cloud->IsSupported();
  ui::Hide(objButtonMore);
  ui::Hide(objButtonLess);
  // One of the two messages shows: the internet one when the service is supported, the other when
  // it isn't or is null.
  ui::Show(objTextMsgInternet, supported);
  ui::Show(objTextMsgSupported, !supported);
  ui::Show(objSaveMsg);
  PlayClick();
}

ww::Routine TarnoDialog::WaitToInfoLater() {
  co_await ww::WaitForSeconds(signInPatience);
  myWaitToInfoLater = {};
  StudioCloud* cloud = StudioCloud::Installed();
  // The sign-in itself goes on; only the title gives way to the hint. A player signed in by now
  // sees no change.
  if (cloud && cloud->isAuthenticated()) co_return;
  ui::Hide(objTittle);
  ui::Show(objTextInfoLater);
}

void TarnoDialog::MyShowLessSave() {
  ui::Hide(objSaveMsg);
  ResetToggles();
  PlayClick();
}

void TarnoDialog::MyShowMore() {
  ui::Hide(objButtonMore);
  ui::Show(objButtonLess);
  PlayClick();
}

void TarnoDialog::MyShowLess() { ResetToggles(); }

// The coroutine handles aren't registered, being running state, nor is RunCommand, which is
// reached through toField.
WW_COMPONENT(TarnoDialog) {
  t.Field("objBaseMenu", &TarnoDialog::objBaseMenu)
      .Field("isRateUs", &TarnoDialog::isRateUs)
      .Field("isMoreGames", &TarnoDialog::isMoreGames)
      .Field("isShare", &TarnoDialog::isShare)
      .Field("subject", &TarnoDialog::subject)
      .Field("gameUrl", &TarnoDialog::gameUrl)
      .Field("allGamesUrl", &TarnoDialog::allGamesUrl)
      .Field("body", &TarnoDialog::body)
      .Field("textVersion", &TarnoDialog::textVersion)
      .Field("ifield", &TarnoDialog::ifield)
      .Field("tfield", &TarnoDialog::tfield)
      .Field("tfield2", &TarnoDialog::tfield2)
      .Field("tfield3", &TarnoDialog::tfield3)
      .Field("tfield4", &TarnoDialog::tfield4)
      .Field("tfield5", &TarnoDialog::tfield5)
      .Field("tfield6", &TarnoDialog::tfield6)
      .Field("tfield7", &TarnoDialog::tfield7)
      .Field("tfield8", &TarnoDialog::tfield8)
      .Field("tfield9", &TarnoDialog::tfield9)
      .Field("tfield10", &TarnoDialog::tfield10)
      .Field("tfield11", &TarnoDialog::tfield11)
      .Field("objButtonMore", &TarnoDialog::objButtonMore)
      .Field("objButtonLess", &TarnoDialog::objButtonLess)
      .Field("objButtonCode", &TarnoDialog::objButtonCode)
      .Field("objInputCode", &TarnoDialog::objInputCode)
      .Field("textInput", &TarnoDialog::textInput)
      .Field("textInfo", &TarnoDialog::textInfo)
      .Field("isShowCode", &TarnoDialog::isShowCode)
      .Field("objTittle", &TarnoDialog::objTittle)
      .Field("objButtonBack", &TarnoDialog::objButtonBack)
      .Field("objTextPlot", &TarnoDialog::objTextPlot)
      .Field("textPlot", &TarnoDialog::textPlot)
      .Field("objSaveMsg", &TarnoDialog::objSaveMsg)
      .Field("objTextMsgSupported", &TarnoDialog::objTextMsgSupported)
      .Field("objTextMsgInternet", &TarnoDialog::objTextMsgInternet)
      .Field("imgProgressSave", &TarnoDialog::imgProgressSave)
      .Field("imgWarningSave", &TarnoDialog::imgWarningSave)
      .Field("imgSuccessSave", &TarnoDialog::imgSuccessSave)
      .Field("animSuccessSave", &TarnoDialog::animSuccessSave)
      .Field("objTextInfoLater", &TarnoDialog::objTextInfoLater)
      .Field("buttonSave", &TarnoDialog::buttonSave)
      .Field("storePageUrl", &TarnoDialog::storePageUrl)
      .Field("shareTextEnglish", &TarnoDialog::shareTextEnglish)
      .Field("shareTextPortuguese", &TarnoDialog::shareTextPortuguese)
      .Field("storyEnglish", &TarnoDialog::storyEnglish)
      .Field("storyPortuguese", &TarnoDialog::storyPortuguese)
      .Field("codeServer", &TarnoDialog::codeServer)
      .Field("codeTimeout", &TarnoDialog::codeTimeout)
      .Field("accessWord", &TarnoDialog::accessWord)
      .Field("signInPatience", &TarnoDialog::signInPatience)
      .Op("CloseTARNODialog", &TarnoDialog::CloseTARNODialog)
      .Op("myRateUs", &TarnoDialog::myRateUs)
      .Op("myMoreGames", &TarnoDialog::myMoreGames)
      .Op("myShare", &TarnoDialog::myShare)
      .Op("showTextPlot", &TarnoDialog::showTextPlot)
      .Op("showToolsCode", &TarnoDialog::showToolsCode)
      .Op("setShowToolsCode", &TarnoDialog::setShowToolsCode)
      .Op("OnValueChangedToCode", &TarnoDialog::OnValueChangedToCode)
      .Op("MyLoadCode", &TarnoDialog::MyLoadCode)
      .Op("GetText", &TarnoDialog::GetText)
      .Op("GetSecretWord", &TarnoDialog::GetSecretWord)
      .Op("MyShowMore", &TarnoDialog::MyShowMore)
      .Op("MyShowLess", &TarnoDialog::MyShowLess)
      .Op("MyShowLessSave", &TarnoDialog::MyShowLessSave)
      .Op("MyGCSave", &TarnoDialog::MyGCSave)
      .Op("toField", &TarnoDialog::toField)
      .Op("UnlockWorld", &TarnoDialog::UnlockWorld);
}

}  // namespace wallward
