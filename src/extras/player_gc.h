#pragma once
// The memory mini-game's controller ("Memory" scene). Each turn shows the toys for
// ten seconds together with the target pictures, then covers them; the player taps a
// cover hiding one of the targets. A hit scores 4, a miss resets the score. The
// targets narrow to fewer distinct toys as the score grows; 28 points pay the prize
// once per visit and lock the game on the main menu for half an hour.
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/ui_widgets.h"

namespace wallward {

class ShakeCamera;

class PlayerGC : public ww::Component {
 public:
  static constexpr int kPointsPerHit = 4;
  static constexpr int kPrizeScore = 28;
  static constexpr int kPrizeCoins = 2500;
  static constexpr int kCooldownMinutes = 30;
  static constexpr float kMemorisingSeconds = 10;
  static constexpr float kResultSeconds = 0.75f;
  static constexpr float kDialogDelaySeconds = 2;

  ww::Ref<ww::Image> imageTimeTutorial;
  bool isStartGameToFind = true;
  ww::Ref<ww::GameObject> objTutorial1, objTutorial2;
  ww::Ref<ww::GameObject> objToyHide;
  ww::Ref<ww::GameObject> objToyShow;
  std::vector<std::string> spritesToy;
  std::vector<ww::Ref<ww::Image>> ImagesToy;
  std::vector<ww::Ref<ww::Image>> imageToyToFind;
  int score = 0;
  ww::Ref<ww::Text> textScoreGame;
  bool isGetCoin = true;
  ww::Ref<ww::Text> textCoinGame;
  bool isFindToy = true;
  int indexFindToy = 0;
  ww::Ref<ww::GameObject> objArrowShowToy;
  ww::Ref<ww::GameObject> arrowPos;
  bool showArrow = true;
  std::string clipWin, clipLose;
  bool isWin = false;
  ww::Ref<ShakeCamera> scriptShake;
  ww::Ref<ww::GameObject> objPause;
  ww::Ref<ww::GameObject> objFloatText;
  ww::Ref<ww::GameObject> objGameUI, objTutorialUI;
  ww::Ref<ww::GameObject> objDialog;
  ww::Ref<ww::Animator> animToy;
  bool isInit = true;
  ww::Ref<ww::Image> soundImage, musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;
  ww::Ref<ww::GameObject> Loading;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Buttons. A cover's button passes the toy place it hides; the picture judged is
  // the one that place shows.
  void SelectedToy(ww::Image* spriteToyButton);
  void SelectedToyAt(int place);
  void Pause();
  void TurnSound();
  void TurnMusic();
  void ShowDialogWin(bool isShow);
  void LoadScene(std::string name);

  // Chooses this turn's targets from the current order, then shuffles the toys.
  void ShuffleImageToy();

 private:
  bool DialogShowing() const;
  void SetUpMemorising();
  void EndMemorising();
  void PlaceHelpArrow();
  void Judge();
  void CheckReward();
  void RefreshSoundIcons();
  void SetTarget(size_t i, const std::string& sprite);
  const std::string& Target(size_t i) const;
  ww::Routine MemorisingTimer();
  ww::Routine NextTurnAfterResult();
  ww::Routine WinDialogAfterDelay();
  bool loading_ = false;
};

}  // namespace wallward
