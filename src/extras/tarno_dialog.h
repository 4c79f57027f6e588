#pragma once
// The studio dialog of the main menu: the game's version and story, rating and
// sharing, the cloud-save button, promotional codes fetched from the studio's web
// server, and a hidden field of command words that change the progress directly.
#include <array>
#include <memory>
#include <string>

#include "extras/studio_cloud.h"
#include "platform/component.h"
#include "platform/object_ref.h"

namespace ww {
class Animator;
class Button;
class InputField;
class Text;
class WebGet;
}  // namespace ww

namespace wallward {

class TarnoDialog : public ww::Component {
 public:
  ww::Ref<ww::GameObject> objBaseMenu;
  bool isRateUs = false, isMoreGames = false, isShare = false;
  std::string subject = "Wallward Premium";
  std::string gameUrl;  // set at start from storePageUrl and the device language
  std::string allGamesUrl = "https://play.google.com/store/apps/developer?id=Tarno+Studio";
  std::string body;  // set at start
  ww::Ref<ww::Text> textVersion;
  ww::Ref<ww::InputField> ifield;
  std::string tfield, tfield2, tfield3, tfield4, tfield5, tfield6, tfield7, tfield8, tfield9, tfield10, tfield11;
  ww::Ref<ww::GameObject> objButtonMore, objButtonLess;
  ww::Ref<ww::GameObject> objButtonCode, objInputCode;
  ww::Ref<ww::InputField> textInput;
  ww::Ref<ww::Text> textInfo;
  bool isShowCode = false;
  ww::Ref<ww::GameObject> objTittle, objButtonBack;
  ww::Ref<ww::GameObject> objTextPlot;
  ww::Ref<ww::Text> textPlot;
  ww::Ref<ww::GameObject> objSaveMsg, objTextMsgSupported, objTextMsgInternet;
  ww::Ref<ww::GameObject> imgProgressSave, imgWarningSave, imgSuccessSave;
  ww::Ref<ww::Animator> animSuccessSave;
  ww::Ref<ww::GameObject> objTextInfoLater;
  ww::Ref<ww::Button> buttonSave;

  // Settings. The store page link ends where the language tag (pt-BR or en-US) goes.
  std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.tarnostudio.wallwardtd&hl=";
  std::string shareTextEnglish = "It is a defense game to protect the castle from enemy attack. Prepare for battle!";
  std::string shareTextPortuguese =
      "\xC3\x89 um jogo de defesa para proteger o castelo do ataque inimigo. Prepare-se para a batalha!";
  std::string storyEnglish, storyPortuguese;
  // Scheme and host (and port) of the studio's web server; the list's path is fixed.
  std::string codeServer = "https://www.tarnostudio.com";
  float codeTimeout = 10;     // seconds of real time before a silent server counts as down
  std::string accessWord;     // five capital letters
  float signInPatience = 15;  // seconds before the try-later note

  static constexpr const char* kCodeListPath = "/img/tmp/code.txt";
  static constexpr const char* kCodePrompt = "MAGIC WORD...";

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void CloseTARNODialog();
  void myRateUs();
  void myMoreGames();
  void myShare();
  void showTextPlot(bool isShow);
  void showToolsCode(bool isShow);
  void setShowToolsCode();
  void OnValueChangedToCode();
  void MyLoadCode();
  void GetText();  // starts the code fetch (a second press restarts it)
  void GetSecretWord();
  void MyShowMore();
  void MyShowLess();
  void MyShowLessSave();
  void MyGCSave();
  void toField();
  void UnlockWorld(int levelPass);

  bool isFetchingCode() const;

 private:
  ww::Routine FetchCodeList();
  ww::Routine WaitForUnlockLevel();
  ww::Routine WaitToInfoLater();
  void MyShowMoreSaveMsg();
  void ResetToggles();
  void ShowInfo(const std::string& text);
  void ResetCodeField();
  void PlayClick();
  bool RunCommand(const std::string& text);  // false: a number part did not parse

  ww::RoutineHandle myWaitForUnlockLevel;
  ww::RoutineHandle myWaitToInfoLater;
  ww::RoutineHandle codeFetch_;
};

}  // namespace wallward
