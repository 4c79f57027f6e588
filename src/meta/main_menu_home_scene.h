#pragma once
// The main menu: the hub between battles. It shows the coins and the sound and music
// switches, offers the 50% / 100% automatic-play choice, opens the level map, the
// challenge, epic and legendary maps, the shop, the studio dialog, the puzzle and the
// mini-games with their cooldowns, unlocks the special modes as progress grows, hands
// each battle its kind through preference keys and loads it behind a loading bar.
// The back key closes one layer at a time and then asks whether to quit.
//
// Split by concern: main_menu_home_scene.cpp (creation, the frame, back key,
// cooldowns, registration), main_menu_panels.cpp (opening and closing panels and
// maps), main_menu_loads.cpp (the scene-loading buttons and the loading bar).
#include <memory>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/object_ref.h"
#include "platform/particle_system.h"
#include "platform/scene_manager.h"
#include "platform/ui_widgets.h"

namespace wallward {

// A puzzle that the menu resets when its canvas closes (the puzzle's Complete flag).
class IPuzzleCompletion {
 public:
  virtual ~IPuzzleCompletion() = default;
  virtual void ClearComplete() = 0;
};

class MainMenuHomeScene : public ww::Component {
 public:
  static inline ww::Ref<MainMenuHomeScene> Instance;

  ww::Ref<ww::GameObject> MapUI, ShopUI, Loading;
  std::vector<ww::Ref<ww::Text>> coinTxt;
  ww::Ref<ww::Image> soundImage, musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;
  ww::Ref<ww::GameObject> objTarnoDialog, objButtonMain, objQuitDialog, objDataLoadDialog, objTextFloating;
  ww::Ref<ww::GameObject> objButtons1, objButtons2, objButtons3;
  ww::Ref<ww::GameObject> objDialogRemoveAd, objButtonRemoveAd;
  bool isDisableButtonRemoveAd = true;
  ww::Ref<ww::GameObject> objDialogGetCoin, objDialogMap, objDialogFreeGetCoin, objDialogFreeGetCoin2;
  ww::Ref<ww::Button> buttonMiniGameMemory;
  ww::Ref<ww::Animator> animMiniGameMemory;
  ww::Ref<ww::Text> textTimeMiniGameMemory;
  ww::Ref<ww::Button> buttonMiniGameDodge;
  ww::Ref<ww::Animator> animMiniGameDodge;
  ww::Ref<ww::Text> textTimeMiniGameDodge;
  std::string imageButtonOn, imageButtonOff;
  std::vector<ww::Ref<ww::Image>> imageWarrior;
  std::string spriteWarriorOn;
  ww::Ref<ww::GameObject> objVictory, objVictory2;
  ww::Ref<ww::Image> imageHiddenLevel1, imageHiddenLevel2;
  std::string spriteHiddenLevelCompleted;
  ww::Ref<ww::GameObject> imageFinishMiniGameMemory, imageFinishMiniGameDodge;
  ww::Ref<ww::Text> TextInfoMode;
  std::string spriteStar;
  ww::Ref<ww::GameObject> objTutorialToShowChallende_1, objTutorialToShowChallende_2, objTutorialToShowChallende_3,
      objTutorialToShowChallende_4;
  ww::Ref<ww::Animator> animButtonChallenge;
  ww::Ref<ww::Button> buttonChallenge;
  std::string imageButtonChallengeOn;
  ww::Ref<ww::Image> imageToButtonChallenge;
  ww::Ref<ww::GameObject> objTutorialToShowEpic_1, objTutorialToShowEpic_2;
  ww::Ref<ww::Animator> animButtonEpic;
  ww::Ref<ww::Button> buttonEpic;
  ww::Ref<ww::GameObject> objTutorialToShowLegendary_1, objTutorialToShowLegendary_2, objTutorialToShowLegendary_3;
  ww::Ref<ww::Animator> animButtonLegendary;
  ww::Ref<ww::Button> buttonLegendary;
  ww::Ref<ww::GameObject> particle1, particle2;
  ww::Ref<ww::GameObject> objEffectEpicMap;
  std::vector<ww::Ref<ww::GameObject>> objPortals, objImageSuccess;
  ww::Ref<ww::GameObject> objButtonEpicSpecial, objImageLockEpicSpecial;
  ww::Ref<ww::GameObject> objEffectLegendaryMap;
  std::vector<ww::Ref<ww::GameObject>> objPortalsLegendary, objImageSuccessLegendary;
  ww::Ref<ww::GameObject> objButtonLegendarySpecial, objImageLockLegendarySpecial;
  bool isFnishAndGoToNextGame = true, isFnishAndGoToChallengeMap = true, isFnishAndGoToEpicMap = true,
       isFnishAndGoToLegendaryMap = true;
  ww::Ref<ww::GameObject> objChallengeMap, objChallengeMapButtons, objDialogChallenge, objButtonsChallenge,
      objButtonsChallenge2, objButtonRemoveAdLevel, objDialogDataExist;
  bool isLoadSavedGameGC = true;
  ww::Ref<ww::Button> buttonDataExistClose, buttonDataExistContinue;
  ww::Ref<ww::Text> textInfoGameMode;
  ww::Ref<ww::GameObject> MapLegendaryUI, MapChallendeUI, MapEpicUI;
  ww::Ref<ww::GameObject> objCanvasMenu, objCanvasPuzzle;
  ww::Ref<ww::GameObject> objDialog, objDialogRewardBoost, objDialogRewardCoin;
  ww::Ref<ww::GameObject> scriptPuzzleDisplay;  // the object holding the puzzle
  ww::Ref<ww::GameObject> objTextInfo;
  ww::Ref<ww::Slider> slider;
  ww::Ref<ww::Text> progressText;  // the loading bar's percentage, when the scene has one

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Home, mode choice and maps.
  void ChoiceGameMode();
  void GameMode50Idle(bool open);
  void GameMode100Idle(bool open);
  void OpenMap(bool open);
  void OpenChallengeMap(bool open);
  void CloseDialogChallenge(bool close);
  void OpenEpicMap(bool open);
  void OpenLedengaryMap(bool open);
  void newCloseMap();
  void CloseMapToMainMenu();
  // Panels and dialogs.
  void OpenShop(bool open);
  void OpenPuzzle(bool open);
  void OpenTARNODialog();
  void CloseTARNODialog();
  void OpenDialogGetFreeCoin(bool open);
  void OpenDialogGetFreeCoin2(bool open);
  void OpenDialogRemoveAd(bool open);
  void TurnSound();
  void TurnMusic();
  void QuitYes();
  void ExitGame();
  void QuitNo();
  void Tutorial();
  void MyLoadSavedGameGC();
  void CloseDialogDataExist();
  void CloseTutorialChallenge();
  // Scene loads with the keys each battle kind needs.
  void LoadSceneMiniGameDodge(std::string name);
  void LoadSceneMiniGameMemory(std::string name);
  void LoadSceneDiscoveredLevel1(std::string name);
  void LoadSceneDiscoveredLevel2(std::string name);
  void LoadSceneChallenge(std::string name);
  void LoadSceneChallengeHiddenLevel(std::string name);
  void LoadSceneSpecialLevel(std::string name);
  void LoadSceneLevelPremium(std::string name);
  void LoadSceneEpicMode(std::string name);
  void LoadSceneLegendaryMode(std::string name);
  void LoadSceneLevelSwitch(std::string name);
  // Shows the loading panel and loads the scene in the background; an unknown scene
  // or a second load while one runs changes nothing.
  void LoadScene(std::string name);
  // The menu's load when there is a menu, else a plain background load.
  static void LoadSceneFromAnywhere(const std::string& name);

  // One mini-game's cooldown, shown as hh:mm:ss until it runs out.
  void UpdateCooldown(const char* cooldownName, const char* miniGameDone, const ww::Ref<ww::Button>& button,
                      const ww::Ref<ww::Animator>& anim, const ww::Ref<ww::Text>& text);
  // The mode explanation typed one character per frame.
  void EnableTextInfo(ww::Ref<ww::Text> label);
  // The explanation in the device's language.
  static const std::string& ModeExplanation();

  bool isLoading() const { return loading_ != nullptr; }

 private:
  void RefreshModeUnlocks();
  void RefreshModeTutorials();
  void RefreshChallengeTutorial();
  void RefreshSoundDisplay();
  void RefreshBadges();
  void FirstCloudContact();
  void BackKey();
  void ReturnToMap();
  void Click(bool unlessFlag = false);
  void Fade(bool in, float seconds);
  void CloseAllMaps();
  ww::Routine TypeText(ww::Ref<ww::Text> label);
  ww::Routine LoadAsynchronously(std::string name);
  ww::RoutineHandle typing_;
  std::shared_ptr<ww::AsyncOperation> loading_;
};

}  // namespace wallward
