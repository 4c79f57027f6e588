#pragma once
// The battle menu: frames a battle (get-ready second, pause and resume, the back key,
// the speed indicator and swipe warning, the victory and defeat screens, the dodge
// round, leaving the battle, loading) and sells what a battle offers (potions, the two
// extra shops, the special boosts with their first-time tutorials).
//
// Scene data knows one component, "MenuManager", with all the fields and buttons below
// under their stored names. Inside, each job is a part of its own, and MenuManager
// routes the frame, the back key and the buttons to them:
//   menu_manager.cpp           the menu itself: creation, the frame, the back key,
//                              BattleScreens and PauseControl, the registration
//   menu_manager_end.cpp       DodgeRound, SceneLeaving, SoundSwitches, EndScreenShop
//   menu_manager_shop.cpp      BattleShop
//   menu_manager_specials.cpp  SpecialOffers
#include <memory>
#include <string>

#include "arsenal/battle_links.h"
#include "core/game_state.h"
#include "platform/app_events.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/scene_manager.h"
#include "platform/ui_widgets.h"

namespace wallward {

class UI_UI;
class BoostItemUI;
class MenuManager;

// Sound and music switches with their on and off icons.
class SoundSwitches {
 public:
  ww::Ref<ww::Image> soundImage;
  ww::Ref<ww::Image> musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;

  void RefreshIcons() const;
  void TurnSound() const;
  void TurnMusic() const;
};

// The screens that frame a battle: the get-ready second, the battle's own screen, the
// victory and defeat screens with the coins.
class BattleScreens {
 public:
  ww::Ref<ww::GameObject> StartUI;
  ww::Ref<ww::GameObject> UI;
  ww::Ref<ww::GameObject> VictotyUI;
  ww::Ref<ww::GameObject> FailUI;
  ww::Ref<ww::GameObject> objTutorial25Idle;
  ww::Ref<ww::Text> textCoin;
  ww::Ref<ww::ParticleSystem> portal;

  void Hide() const;  // at creation; the dodge round starts on its battle screen
  ww::Routine StartCo(const SoundSwitches& sound);
  ww::Routine VictoryCo();
  ww::Routine GameOverCo();
  bool EndScreenShowing() const;
  void Update() const;  // the coins on an end screen
};

// Pause and resume, and the marks over the battle: fast speed, the swipe warning.
class PauseControl {
 public:
  ww::Ref<ww::GameObject> PauseUI;
  ww::Ref<ww::GameObject> objTutorial;
  ww::Ref<ww::GameObject> objTutorialImage;
  ww::Ref<ww::GameObject> objSpeed;
  ww::Ref<ww::GameObject> objSwipeWarning;
  ww::Ref<ww::Button> buttonPause;

  // The time scale of a running battle: fast while the fast mark is on.
  static void SetTimeScale();
  void Pause(bool shopOrTutorialOnScreen);
  void PlayToPause() const;
  void UpdateMarks() const;
};

// The dodge round: its info dialog holds the battle until closed, then the player lasts
// out the timer for the prize.
class DodgeRound {
 public:
  ww::Ref<ww::GameObject> objDialogInfo;
  ww::Ref<ww::GameObject> objPauseMiniGame2;
  ww::Ref<ww::GameObject> objTimerInfo;
  ww::Ref<ww::GameObject> objCoin;
  ww::Ref<ww::Text> textTime;
  float myTimer = 50;
  bool isEndMinigame = true;

  void Awake() const;  // in the dodge round, shows the info dialog and holds the battle
  void Update(MenuManager& menu);
  void CloseDialogInfo() const;
};

// Leaving the battle: the loading screen and bar, and where each end button leads.
class SceneLeaving {
 public:
  ww::Ref<ww::GameObject> LoadingUI;
  ww::Ref<ww::Slider> slider;
  ww::Ref<ww::Text> progressText;
  bool isMyNext = true;

  void LoadLevel(ww::Component& host, std::string name);
  void LoadNextLevel(ww::Component& host);
  ww::Routine LoadAsynchronously(std::string sceneName);

 private:
  bool loading_ = false;
};

// The shop on the end screens.
class EndScreenShop {
 public:
  ww::Ref<ww::GameObject> objShop;
  ww::Ref<ww::GameObject> objFailButtons;
  ww::Ref<ww::GameObject> objVictoryButtons;
  ww::Ref<ww::GameObject> objTextFloating;
  ww::Ref<ww::GameObject> objDialogGetCoin1;

  void OpenShop(bool open) const;
  void Update() const;  // its coin dialog goes with it
};

// What a battle sells: the potions panel (repairs, life steal) and the two extra panels
// (permanent increases, one-battle elixirs). Potions and elixirs are counted in
// "CoinSpentPotionAndElixir" so that a lost battle gives them back.
class BattleShop {
 public:
  ww::Ref<ww::GameObject> objPotionsPanel;
  ww::Ref<ww::GameObject> objExtraPanel1;
  ww::Ref<ww::GameObject> objExtraPanel2;
  bool isAndroidDevice = false;
  ww::Ref<ww::Button> buttonIncreaseWeapons, buttonIncreaseArchers, buttonIncreaseBomb, buttonIncreaseSpecial,
      buttonIncreaseBoostPoison, buttonIncreaseCannon, buttonIncreaseLife;
  ww::Ref<ww::Text> textIncreaseWeapons, textIncreaseArchers, textIncreaseBomb, textIncreaseSpecial,
      textIncreaseBoostPoison, textIncreaseCannon, textIncreaseLife;
  ww::Ref<ww::Button> buttonIncreaseToFire, buttonIncreaseToPoion, buttonIncreaseToEletric;
  ww::Ref<ww::GameObject> objDialogGetCoin2;
  std::string spriteButtonOrange2;
  ww::Ref<ww::GameObject> objButtonPotions, objButtonShop1, objButtonShop2;
  ww::Ref<ww::Button> buttonLifeSteal2x, buttonLifeSteal4x;
  ww::Ref<ww::Text> textTotalCoinFromPotions, textTotalCoinFromShopExtra1, textTotalCoinFromShopExtra2;

  void Awake();
  bool AnyPanelShowing() const;
  void HideCoinDialog() const;  // it goes with the panels
  void RewriteCoinsAfterVideo() const;

  // `pauseUI`: no panel opens over the pause screen.
  void OpenPotionsPanel(bool open, const ww::Ref<ww::GameObject>& pauseUI) const;
  void OpenExtraPanel1(bool open, const ww::Ref<ww::GameObject>& pauseUI) const;
  void OpenExtraPanel2(bool open, const ww::Ref<ww::GameObject>& pauseUI) const;
  // Repairs and increases of the wall show on the battle's health bar through `menu`.
  void BuyPotion(int life, MenuManager& menu) const;
  void BuyPotionLifeSteal(int times, int price, const char* event, const char* eventText) const;
  enum Increase { kWeapons, kArchers, kBomb, kSpecial, kBoostPoison, kCannon, kLife };
  void BuyIncrease(Increase which, ww::GameObject* button, MenuManager& menu) const;
  void BuyIncreaseButton(Increase which, MenuManager& menu) const;  // with its own button
  enum Elixir { kFire, kPoison, kEletric };
  void BuyElixir(Elixir which) const;

 private:
  bool OpenPanel(const ww::Ref<ww::GameObject>& panel, bool open, bool needsRunningWaves,
                 const ww::Ref<ww::GameObject>& pauseUI) const;
  void CheckCoin(int value, int life, MenuManager& menu) const;
};

// The free special boosts of the late story levels: a full repair at half health, a
// special archer and then a special arrow, each introduced by a tutorial that stops the
// battle the first time a player meets it.
class SpecialOffers {
 public:
  bool isEnableSpecialLife = true;
  bool isEnableSpecialArcher = true;
  bool isEnableSpecialArow = true;
  ww::Ref<ww::GameObject> objSpecialLife, objSpecialArcher, objSpecialArow;
  ww::Ref<ww::GameObject> objTutoralUseSpecialLife, objTutoralUseSpecialArcher, objTutoralUseSpecialArow;
  // Off while a tutorial is up, with the pause button.
  ww::Ref<ww::Button> buttonBoost, buttonPotions, buttonShop1, buttonShop2;
  ww::Ref<wallward::BoostItemUI> BoostItemUI;

  void Awake() const;  // the special archer and arrow start unused; the tutorials unseen
  void Update(MenuManager& menu);
  void UseSpecialLife(MenuManager& menu) const;
  void UseSpecialArcher(MenuManager& menu);
  void UseSpecialArow(MenuManager& menu) const;

 private:
  void SetMainButtonsEnabled(MenuManager& menu, bool on) const;
  void FinishTutorial(MenuManager& menu, const ww::Ref<ww::GameObject>& tutorial, const char* key) const;
  ww::Routine SpecialLifeCo(MenuManager& menu);
  ww::Routine SpecialArcherCo(MenuManager& menu);
  ww::Routine SpecialArowCo(MenuManager& menu);
};

class MenuManager : public ww::Component, public IListener, public IBattleMenu, public ww::IAppEventListener {
 public:
  static inline ww::Ref<MenuManager> Instance;

  BattleScreens screens;
  PauseControl pause;
  DodgeRound dodge;
  SceneLeaving leaving;
  SoundSwitches sound;
  EndScreenShop endShop;
  BattleShop shop;
  SpecialOffers specials;
  ww::Ref<UI_UI> uiControl;  // the battle's health bar and wave progress
  // The archer command wires its booster operations to these buttons in its Start.
  ww::Ref<ww::Button> buttonSpecialBoostBomb;
  ww::Ref<ww::Button> buttonSpecialBoostDamage;
  ww::Ref<ww::Button> buttonSpecialBoostShield;
  ww::Ref<ww::Button> buttonSpecialBoostStun;
  ww::Ref<ww::Button> buttonSpecialBoostArcher;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the fortress, the archer command and the wave spawner.
  void UpdateHealthbar(float currentHealth, float maxHealth) override;
  void UpdateEnemyWavePercent(int currentSpawn, int maxValue) override;
  ww::Routine VictoryCo() override { return screens.VictoryCo(); }
  void SetTimeScale() { PauseControl::SetTimeScale(); }

  void IPlay() override {}
  void ISuccess() override;
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override { StartCoroutine(screens.GameOverCo()); }

  // Out of sight, a running battle pauses as its pause button would and stays paused
  // on return, for the player to resume.
  void OnAppEvent(ww::AppEvent e) override;

  // Buttons of the battle and its end screens.
  void Pause();
  void PlayToPause() { pause.PlayToPause(); }
  void TurnSound() { sound.TurnSound(); }
  void TurnMusic() { sound.TurnMusic(); }
  void LoadHomeMenuScene() { LoadLevel("Menu"); }
  void RestarLevel();
  void LoadLevel(std::string name) { leaving.LoadLevel(*this, std::move(name)); }
  void LoadChallengeMap();
  void LoadEpicMap();
  void LoadLegendaryMap();
  void LoadNextLevel() { leaving.LoadNextLevel(*this); }
  void OpenShop(bool open) { endShop.OpenShop(open); }
  void CloseDialogInfo() { dodge.CloseDialogInfo(); }

  // Buttons of the potions panel, the extra shops and the special boosts.
  void OpenPotionsPanel(bool open) { shop.OpenPotionsPanel(open, pause.PauseUI); }
  void OpenExtraPanel1(bool open) { shop.OpenExtraPanel1(open, pause.PauseUI); }
  void OpenExtraPanel2(bool open) { shop.OpenExtraPanel2(open, pause.PauseUI); }
  void BuyPotion(int life) { shop.BuyPotion(life, *this); }
  void BuyPotionLifeSteal2x();
  void BuyPotionLifeSteal4x();
  void BuyIncreasesWeapons() { shop.BuyIncreaseButton(BattleShop::kWeapons, *this); }
  void BuyIncreasesArchers() { shop.BuyIncreaseButton(BattleShop::kArchers, *this); }
  void BuyIncreasesBomb() { shop.BuyIncreaseButton(BattleShop::kBomb, *this); }
  void BuyIncreasesSpecial() { shop.BuyIncreaseButton(BattleShop::kSpecial, *this); }
  void BuyIncreasesBoostPoison() { shop.BuyIncreaseButton(BattleShop::kBoostPoison, *this); }
  void BuyIncreasesCannon() { shop.BuyIncreaseButton(BattleShop::kCannon, *this); }
  void BuyIncreasesLife() { shop.BuyIncreaseButton(BattleShop::kLife, *this); }
  void BuyPotionToFire() { shop.BuyElixir(BattleShop::kFire); }
  void BuyPotionToPoison() { shop.BuyElixir(BattleShop::kPoison); }
  void BuyPotionToEletric() { shop.BuyElixir(BattleShop::kEletric); }
  void UseSpecialLife() { specials.UseSpecialLife(*this); }
  void UseSpecialArcher() { specials.UseSpecialArcher(*this); }
  void UseSpecialArow() { specials.UseSpecialArow(*this); }

 private:
  void OnBackKey();
};

}  // namespace wallward
