#pragma once
// The battle menu: frames a battle (get-ready second, pause and resume, the back key,
// the speed indicator and swipe warning, the victory and defeat screens, the dodge
// round, leaving the battle, loading) and sells what a battle offers (potions, the two
// extra shops, the special boosts with their first-time tutorials).
//
// The class is split over several files by concern: menu_manager.cpp (creation, the
// frame, pause), menu_manager_end.cpp (end screens, dodge round, scene loads, toggles),
// menu_manager_shop.cpp (potions and extra shops), menu_manager_specials.cpp.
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

class MenuManager : public ww::Component, public IListener, public IBattleMenu, public ww::IAppEventListener {
 public:
  static inline ww::Ref<MenuManager> Instance;

  // ---- framing the battle ----
  ww::Ref<ww::GameObject> StartUI;
  ww::Ref<ww::GameObject> UI;
  ww::Ref<ww::GameObject> VictotyUI;
  ww::Ref<ww::GameObject> FailUI;
  ww::Ref<ww::GameObject> PauseUI;
  ww::Ref<ww::GameObject> LoadingUI;
  ww::Ref<ww::Image> soundImage;
  ww::Ref<ww::Image> musicImage;
  std::string soundImageOn, soundImageOff, musicImageOn, musicImageOff;
  ww::Ref<ww::GameObject> objTutorial;
  ww::Ref<ww::GameObject> objTutorialImage;
  ww::Ref<ww::GameObject> objShop;
  ww::Ref<ww::GameObject> objFailButtons;
  ww::Ref<ww::GameObject> objVictoryButtons;
  ww::Ref<ww::GameObject> objTextFloating;
  ww::Ref<ww::Text> textCoin;
  ww::Ref<UI_UI> uiControl;
  ww::Ref<ww::GameObject> objTutorial25Idle;
  ww::Ref<ww::GameObject> objDialogInfo;
  ww::Ref<ww::GameObject> objPauseMiniGame2;
  ww::Ref<ww::GameObject> objTimerInfo;
  ww::Ref<ww::GameObject> objCoin;
  ww::Ref<ww::Button> buttonSpecialBoostBomb;
  ww::Ref<ww::Button> buttonSpecialBoostDamage;
  ww::Ref<ww::Button> buttonSpecialBoostShield;
  ww::Ref<ww::Button> buttonSpecialBoostStun;
  ww::Ref<ww::Button> buttonSpecialBoostArcher;
  ww::Ref<ww::ParticleSystem> portal;
  ww::Ref<ww::Text> textTime;
  float myTimer = 50;
  bool isEndMinigame = true;
  ww::Ref<ww::GameObject> objSpeed;
  ww::Ref<ww::GameObject> objSwipeWarning;
  ww::Ref<ww::Button> buttonPause;
  bool isMyNext = true;
  ww::Ref<ww::Slider> slider;
  ww::Ref<ww::Text> progressText;

  // ---- what a battle sells ----
  ww::Ref<ww::GameObject> objPotionsPanel;
  ww::Ref<ww::GameObject> objExtraPanel1;
  ww::Ref<ww::GameObject> objExtraPanel2;
  bool isAndroidDevice = false;
  ww::Ref<ww::Button> buttonIncreaseWeapons, buttonIncreaseArchers, buttonIncreaseBomb, buttonIncreaseSpecial,
      buttonIncreaseBoostPoison, buttonIncreaseCannon, buttonIncreaseLife;
  ww::Ref<ww::Text> textIncreaseWeapons, textIncreaseArchers, textIncreaseBomb, textIncreaseSpecial,
      textIncreaseBoostPoison, textIncreaseCannon, textIncreaseLife;
  ww::Ref<ww::Button> buttonIncreaseToFire, buttonIncreaseToPoion, buttonIncreaseToEletric;
  ww::Ref<ww::GameObject> objDialogGetCoin1;
  ww::Ref<ww::GameObject> objDialogGetCoin2;
  std::string spriteButtonOrange2;
  bool isEnableSpecialLife = true;
  bool isEnableSpecialArcher = true;
  bool isEnableSpecialArow = true;
  ww::Ref<ww::GameObject> objSpecialLife, objSpecialArcher, objSpecialArow;
  ww::Ref<ww::GameObject> objTutoralUseSpecialLife, objTutoralUseSpecialArcher, objTutoralUseSpecialArow;
  ww::Ref<ww::GameObject> objButtonPotions, objButtonShop1, objButtonShop2;
  ww::Ref<ww::Button> buttonBoost, buttonPotions, buttonShop1, buttonShop2;
  ww::Ref<wallward::BoostItemUI> BoostItemUI;
  ww::Ref<ww::Button> buttonLifeSteal2x, buttonLifeSteal4x;
  ww::Ref<ww::Text> textTotalCoinFromPotions, textTotalCoinFromShopExtra1, textTotalCoinFromShopExtra2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called by the fortress, the archer command and the wave spawner.
  void UpdateHealthbar(float currentHealth, float maxHealth) override;
  void UpdateEnemyWavePercent(int currentSpawn, int maxValue) override;
  ww::Routine VictoryCo() override;
  void SetTimeScale();

  void IPlay() override {}
  void ISuccess() override;
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;

  // Out of sight, a running battle pauses as its pause button would and stays paused
  // on return, for the player to resume.
  void OnAppEvent(ww::AppEvent e) override;

  // Buttons of the battle and its end screens.
  void Pause();
  void PlayToPause();
  void TurnSound();
  void TurnMusic();
  void LoadHomeMenuScene();
  void RestarLevel();
  void LoadLevel(std::string name);
  void LoadChallengeMap();
  void LoadEpicMap();
  void LoadLegendaryMap();
  void LoadNextLevel();
  void OpenShop(bool open);
  void CloseDialogInfo();

  // Buttons of the potions panel, the extra shops and the special boosts.
  void OpenPotionsPanel(bool open);
  void OpenExtraPanel1(bool open);
  void OpenExtraPanel2(bool open);
  void BuyPotion(int life);
  void BuyPotionLifeSteal2x();
  void BuyPotionLifeSteal4x();
  void BuyIncreasesWeapons(ww::GameObject* obj);
  void BuyIncreasesArchers(ww::GameObject* obj);
  void BuyIncreasesBomb(ww::GameObject* obj);
  void BuyIncreasesSpecial(ww::GameObject* obj);
  void BuyIncreasesBoostPoison(ww::GameObject* obj);
  void BuyIncreasesCannon(ww::GameObject* obj);
  void BuyIncreasesLife(ww::GameObject* obj);
  void BuyPotionToFire();
  void BuyPotionToPoison();
  void BuyPotionToEletric();
  void UseSpecialLife();
  void UseSpecialArcher();
  void UseSpecialArow();

  // Shared purchase steps.
  void CheckCoin(int value, int life);
  void MyIncreaseInternalShop(ww::GameObject* obj, int price, const char* key, int value, const char* event,
                              const char* eventText, bool isLife);
  void MyPotionIncreasesInternalShop(const ww::Ref<ww::GameObject>& panel, int price, const char* key, int value,
                                     const char* event, const char* eventText);

  // Routines.
  ww::Routine StartCo();
  ww::Routine GameOverCo();
  ww::Routine LoadAsynchronously(std::string sceneName);
  ww::Routine SpecialLifeCo();
  ww::Routine SpecialArcherCo();
  ww::Routine SpecialArowCo();

  // The zero-argument forms that buttons call: each passes its own button.
  void BuyIncreasesWeaponsButton();
  void BuyIncreasesArchersButton();
  void BuyIncreasesBombButton();
  void BuyIncreasesSpecialButton();
  void BuyIncreasesBoostPoisonButton();
  void BuyIncreasesCannonButton();
  void BuyIncreasesLifeButton();

 private:
  void AwakeShop();
  void UpdateShop();
  void UpdateSpecialOffers();
  void UpdateDodge();
  void RefreshSoundIcons();
  bool AnyShopPanelShowing() const;
  bool OpenPanel(const ww::Ref<ww::GameObject>& panel, bool open, bool needsRunningWaves);
  void SetMainButtonsEnabled(bool on);
  void FinishTutorial(const ww::Ref<ww::GameObject>& tutorial, const char* key);
  void WriteCoins(const ww::Ref<ww::Text>& text);
  bool loading_ = false;
};

}  // namespace wallward
