// The battle menu: creation, the start sequence, the frame, pause and the time-scale
// rule. Registration of fields and buttons is at the end of this file.
#include "battle_ui/menu_manager.h"

#include "arsenal/archer_manager.h"
#include "battle_ui/boost_item_ui.h"
#include "battle_ui/ui_show.h"
#include "battle_ui/ui_ui.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

void MenuManager::Awake() {
  Instance = this;
  IBattleMenu::Instance = this;
  ui::Hide(StartUI);
  ui::Show(UI, ui::Pref(keys::isMinigameDodge) == 1);
  ui::Hide(VictotyUI);
  ui::Hide(FailUI);
  ui::Hide(PauseUI);
  ui::Hide(LoadingUI);
  if (!uiControl) uiControl = gameObject()->GetComponentInChildren<UI_UI>(true);
  AwakeShop();
  // The archer command wires its booster operations to these buttons in its Start.
  auto objectOf = [](const ww::Ref<ww::Button>& b) { return b ? b->gameObject() : nullptr; };
  ArcherManager::boosterButtons = {objectOf(buttonSpecialBoostBomb), objectOf(buttonSpecialBoostShield),
                                   objectOf(buttonSpecialBoostStun), objectOf(buttonSpecialBoostDamage),
                                   objectOf(buttonSpecialBoostArcher)};
  ww::Time::setTimeScale(1);
  if (ui::Pref(keys::isMinigameDodge) == 1) {
    // The dodge round waits for the player to close its info dialog.
    ui::Show(objDialogInfo);
    ww::Time::setTimeScale(0);
  }
  ui::SetPref(keys::isChangeSpeed, 0);
  ui::SetPref(keys::isSwipeWarning, 0);
}

void MenuManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  if (IBattleMenu::Instance.get() == this) IBattleMenu::Instance = nullptr;
}

void MenuManager::Start() { StartCoroutine(StartCo()); }

void MenuManager::RefreshSoundIcons() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound() ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic() ? musicImageOn : musicImageOff;
}

ww::Routine MenuManager::StartCo() {
  RefreshSoundIcons();
  if (!GlobalValue::isSound()) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic()) SoundManager::MusicVolume(0);
  ui::Show(StartUI);
  // Scaled time: the get-ready second does not pass while the dodge dialog holds the game.
  co_await ww::WaitForSeconds(1);
  ui::Hide(StartUI);
  ui::Show(UI);
  if (objTutorial25Idle && ui::Pref(keys::GameMode25Idle) == 1 && ui::Pref(keys::GameMode100Idle) == -1)
    ui::Show(objTutorial25Idle);
  if (auto* gm = GameManager::Instance.get()) gm->StartGame();
  if (portal) portal->Play();
}

void MenuManager::Update() {
  UpdateDodge();

  if (FailUI && (ui::Showing(FailUI) || ui::Showing(VictotyUI))) WriteCoins(textCoin);

  auto& in = ww::input();
  if (in.GetKeyDown(ww::Key::Escape) || in.GetKeyDown(ww::Key::B)) {
    if (ui::Showing(objPotionsPanel)) {
      OpenPotionsPanel(false);
    } else if (ui::Showing(objExtraPanel1)) {
      OpenExtraPanel1(false);
    } else if (ui::Showing(objExtraPanel2)) {
      OpenExtraPanel2(false);
    } else if (ui::Showing(objShop)) {
      OpenShop(false);
    } else if (!ui::Showing(FailUI) && !ui::Showing(StartUI) && !ui::Showing(VictotyUI) && !ui::Showing(LoadingUI) &&
               (ui::Pref(keys::isMinigameDodge) == 0 || ui::Hidden(objDialogInfo))) {
      Pause();
    }
  }

  UpdateShop();

  const float scale = ww::Time::timeScale();
  if (scale > 1 && ui::Pref(keys::isChangeSpeed) == 1) {
    ui::SetPref(keys::isChangeSpeed, -2);
    ui::Show(objSpeed);
  }
  if (ww::Time::timeScale() == 1 && ui::Pref(keys::isChangeSpeed) == 1) {
    ui::SetPref(keys::isChangeSpeed, -1);
    ui::Hide(objSpeed);
  }

  if (ui::Pref(keys::isSwipeWarning) == 1) {
    ui::SetPref(keys::isSwipeWarning, -1);
    ui::Show(objSwipeWarning);
  }
  if (ui::Pref(keys::isSwipeWarning) == 2) {
    ui::SetPref(keys::isSwipeWarning, -2);
    ui::Hide(objSwipeWarning);
  }
}

void MenuManager::SetTimeScale() {
  ww::Time::setTimeScale(ui::Pref(keys::isChangeSpeed) == -2 ? GlobalValue::timeSpeedScale : 1.0f);
}

void MenuManager::OnDisable() { SetTimeScale(); }

void MenuManager::UpdateHealthbar(float currentHealth, float maxHealth) {
  if (auto* c = uiControl.get()) c->UpdateHealthbar(currentHealth, maxHealth);
}

void MenuManager::UpdateEnemyWavePercent(int currentSpawn, int maxValue) {
  if (auto* c = uiControl.get()) c->UpdateEnemyWavePercent(float(currentSpawn), float(maxValue));
}

void MenuManager::Pause() {
  if (AnyShopPanelShowing() || ui::Showing(objTutoralUseSpecialLife)) return;
  if (ui::Pref(keys::isGameEnd) != 0) return;
  if (buttonPause && !buttonPause->enabled()) return;
  auto* waves = LevelEnemyManager::Instance.get();
  if (!waves || waves->victoryFomrLevel) return;

  const float scale = ww::Time::timeScale();
  auto* sound = SoundManager::Instance.get();
  if (scale >= 1) {
    if (sound) sound->NotEnoughCoinSound();
    ww::Time::setTimeScale(0);
    ui::Show(PauseUI);
    // The music pauses with the battle (and takes up where it was), rather than going on unheard.
    if (sound && sound->musicAudio) sound->musicAudio->Pause();
    if (ui::Pref(keys::objSpecialFire) == 1 && sound) sound->StopFire();
  } else if (scale == 0) {
    // A tutorial on screen keeps the battle stopped until it is done.
    const bool tutorialOnScreen = objTutorial && ui::Showing(objTutorialImage) && ui::Showing(objTutorial);
    if (!tutorialOnScreen) PlayToPause();
  }
  // Between 0 and 1 the boost panel is open: the pause stays as it is.
}

void MenuManager::OnAppEvent(ww::AppEvent e) {
  if (e != ww::AppEvent::Background) return;
  // Only where the back key would pause, and never the other way: an already stopped
  // battle (paused, a shop, a tutorial) stays as it is.
  if (ui::Showing(FailUI) || ui::Showing(StartUI) || ui::Showing(VictotyUI) || ui::Showing(LoadingUI)) return;
  if (ui::Pref(keys::isMinigameDodge) != 0 && !ui::Hidden(objDialogInfo)) return;
  const float scale = ww::Time::timeScale();
  if (scale <= 0) return;
  // The boost panel runs the battle at half speed and refuses the pause button; left in
  // the background it would go on unseen, so it closes first, as its own button closes it.
  if (scale < 1) {
    if (auto* boosts = BoostItemUI.get()) boosts->HideBoostPanel();
    if (ww::Time::timeScale() < 1) return;
  }
  Pause();
}

void MenuManager::PlayToPause() {
  SetTimeScale();
  ui::Hide(PauseUI);
  auto* sound = SoundManager::Instance.get();
  if (sound && sound->musicAudio) sound->musicAudio->UnPause();
  if (ui::Pref(keys::objSpecialFire) == 1 && sound) sound->PlayFire();
}

WW_COMPONENT(MenuManager) {
  t.Field("StartUI", &MenuManager::StartUI)
      .Field("UI", &MenuManager::UI)
      .Field("VictotyUI", &MenuManager::VictotyUI)
      .Field("FailUI", &MenuManager::FailUI)
      .Field("PauseUI", &MenuManager::PauseUI)
      .Field("LoadingUI", &MenuManager::LoadingUI)
      .Field("soundImage", &MenuManager::soundImage)
      .Field("musicImage", &MenuManager::musicImage)
      .Field("soundImageOn", &MenuManager::soundImageOn)
      .Field("soundImageOff", &MenuManager::soundImageOff)
      .Field("musicImageOn", &MenuManager::musicImageOn)
      .Field("musicImageOff", &MenuManager::musicImageOff)
      .Field("objTutorial", &MenuManager::objTutorial)
      .Field("objTutorialImage", &MenuManager::objTutorialImage)
      .Field("objShop", &MenuManager::objShop)
      .Field("objFailButtons", &MenuManager::objFailButtons)
      .Field("objVictoryButtons", &MenuManager::objVictoryButtons)
      .Field("objTextFloating", &MenuManager::objTextFloating)
      .Field("textCoin", &MenuManager::textCoin)
      .Field("uiControl", &MenuManager::uiControl)
      .Field("objTutorial25Idle", &MenuManager::objTutorial25Idle)
      .Field("objDialogInfo", &MenuManager::objDialogInfo)
      .Field("objPauseMiniGame2", &MenuManager::objPauseMiniGame2)
      .Field("objTimerInfo", &MenuManager::objTimerInfo)
      .Field("objCoin", &MenuManager::objCoin)
      .Field("buttonSpecialBoostBomb", &MenuManager::buttonSpecialBoostBomb)
      .Field("buttonSpecialBoostDamage", &MenuManager::buttonSpecialBoostDamage)
      .Field("buttonSpecialBoostShield", &MenuManager::buttonSpecialBoostShield)
      .Field("buttonSpecialBoostStun", &MenuManager::buttonSpecialBoostStun)
      .Field("buttonSpecialBoostArcher", &MenuManager::buttonSpecialBoostArcher)
      .Field("portal", &MenuManager::portal)
      .Field("textTime", &MenuManager::textTime)
      .Field("myTimer", &MenuManager::myTimer)
      .Field("isEndMinigame", &MenuManager::isEndMinigame)
      .Field("objSpeed", &MenuManager::objSpeed)
      .Field("objSwipeWarning", &MenuManager::objSwipeWarning)
      .Field("buttonPause", &MenuManager::buttonPause)
      .Field("isMyNext", &MenuManager::isMyNext)
      .Field("slider", &MenuManager::slider)
      .Field("progressText", &MenuManager::progressText)
      .Field("objPotionsPanel", &MenuManager::objPotionsPanel)
      .Field("objExtraPanel1", &MenuManager::objExtraPanel1)
      .Field("objExtraPanel2", &MenuManager::objExtraPanel2)
      .Field("isAndroidDevice", &MenuManager::isAndroidDevice)
      .Field("buttonIncreaseWeapons", &MenuManager::buttonIncreaseWeapons)
      .Field("buttonIncreaseArchers", &MenuManager::buttonIncreaseArchers)
      .Field("buttonIncreaseBomb", &MenuManager::buttonIncreaseBomb)
      .Field("buttonIncreaseSpecial", &MenuManager::buttonIncreaseSpecial)
      .Field("buttonIncreaseBoostPoison", &MenuManager::buttonIncreaseBoostPoison)
      .Field("buttonIncreaseCannon", &MenuManager::buttonIncreaseCannon)
      .Field("buttonIncreaseLife", &MenuManager::buttonIncreaseLife)
      .Field("textIncreaseWeapons", &MenuManager::textIncreaseWeapons)
      .Field("textIncreaseArchers", &MenuManager::textIncreaseArchers)
      .Field("textIncreaseBomb", &MenuManager::textIncreaseBomb)
      .Field("textIncreaseSpecial", &MenuManager::textIncreaseSpecial)
      .Field("textIncreaseBoostPoison", &MenuManager::textIncreaseBoostPoison)
      .Field("textIncreaseCannon", &MenuManager::textIncreaseCannon)
      .Field("textIncreaseLife", &MenuManager::textIncreaseLife)
      .Field("buttonIncreaseToFire", &MenuManager::buttonIncreaseToFire)
      .Field("buttonIncreaseToPoion", &MenuManager::buttonIncreaseToPoion)
      .Field("buttonIncreaseToEletric", &MenuManager::buttonIncreaseToEletric)
      .Field("objDialogGetCoin1", &MenuManager::objDialogGetCoin1)
      .Field("objDialogGetCoin2", &MenuManager::objDialogGetCoin2)
      .Field("spriteButtonOrange2", &MenuManager::spriteButtonOrange2)
      .Field("isEnableSpecialLife", &MenuManager::isEnableSpecialLife)
      .Field("isEnableSpecialArcher", &MenuManager::isEnableSpecialArcher)
      .Field("isEnableSpecialArow", &MenuManager::isEnableSpecialArow)
      .Field("objSpecialLife", &MenuManager::objSpecialLife)
      .Field("objSpecialArcher", &MenuManager::objSpecialArcher)
      .Field("objSpecialArow", &MenuManager::objSpecialArow)
      .Field("objTutoralUseSpecialLife", &MenuManager::objTutoralUseSpecialLife)
      .Field("objTutoralUseSpecialArcher", &MenuManager::objTutoralUseSpecialArcher)
      .Field("objTutoralUseSpecialArow", &MenuManager::objTutoralUseSpecialArow)
      .Field("objButtonPotions", &MenuManager::objButtonPotions)
      .Field("objButtonShop1", &MenuManager::objButtonShop1)
      .Field("objButtonShop2", &MenuManager::objButtonShop2)
      .Field("buttonBoost", &MenuManager::buttonBoost)
      .Field("buttonPotions", &MenuManager::buttonPotions)
      .Field("buttonShop1", &MenuManager::buttonShop1)
      .Field("buttonShop2", &MenuManager::buttonShop2)
      .Field("BoostItemUI", &MenuManager::BoostItemUI)
      .Field("buttonLifeSteal2x", &MenuManager::buttonLifeSteal2x)
      .Field("buttonLifeSteal4x", &MenuManager::buttonLifeSteal4x)
      .Field("textTotalCoinFromPotions", &MenuManager::textTotalCoinFromPotions)
      .Field("textTotalCoinFromShopExtra1", &MenuManager::textTotalCoinFromShopExtra1)
      .Field("textTotalCoinFromShopExtra2", &MenuManager::textTotalCoinFromShopExtra2)
      .Op("SetTimeScale", &MenuManager::SetTimeScale)
      .Op("Pause", &MenuManager::Pause)
      .Op("PlayToPause", &MenuManager::PlayToPause)
      .Op("TurnSound", &MenuManager::TurnSound)
      .Op("TurnMusic", &MenuManager::TurnMusic)
      .Op("LoadHomeMenuScene", &MenuManager::LoadHomeMenuScene)
      .Op("RestarLevel", &MenuManager::RestarLevel)
      .Op("LoadLevel", &MenuManager::LoadLevel)
      .Op("LoadChallengeMap", &MenuManager::LoadChallengeMap)
      .Op("LoadEpicMap", &MenuManager::LoadEpicMap)
      .Op("LoadLegendaryMap", &MenuManager::LoadLegendaryMap)
      .Op("LoadNextLevel", &MenuManager::LoadNextLevel)
      .Op("OpenShop", &MenuManager::OpenShop)
      .Op("CloseDialogInfo", &MenuManager::CloseDialogInfo)
      .Op("OpenPotionsPanel", &MenuManager::OpenPotionsPanel)
      .Op("OpenExtraPanel1", &MenuManager::OpenExtraPanel1)
      .Op("OpenExtraPanel2", &MenuManager::OpenExtraPanel2)
      .Op("BuyPotion", &MenuManager::BuyPotion)
      .Op("BuyPotionLifeSteal2x", &MenuManager::BuyPotionLifeSteal2x)
      .Op("BuyPotionLifeSteal4x", &MenuManager::BuyPotionLifeSteal4x)
      // Object arguments cannot come from data: each increase button's action names
      // the operation and the menu passes that button's own object.
      .Op("BuyIncreasesWeapons", &MenuManager::BuyIncreasesWeaponsButton)
      .Op("BuyIncreasesArchers", &MenuManager::BuyIncreasesArchersButton)
      .Op("BuyIncreasesBomb", &MenuManager::BuyIncreasesBombButton)
      .Op("BuyIncreasesSpecial", &MenuManager::BuyIncreasesSpecialButton)
      .Op("BuyIncreasesBoostPoison", &MenuManager::BuyIncreasesBoostPoisonButton)
      .Op("BuyIncreasesCannon", &MenuManager::BuyIncreasesCannonButton)
      .Op("BuyIncreasesLife", &MenuManager::BuyIncreasesLifeButton)
      .Op("BuyPotionToFire", &MenuManager::BuyPotionToFire)
      .Op("BuyPotionToPoison", &MenuManager::BuyPotionToPoison)
      .Op("BuyPotionToEletric", &MenuManager::BuyPotionToEletric)
      .Op("UseSpecialLife", &MenuManager::UseSpecialLife)
      .Op("UseSpecialArcher", &MenuManager::UseSpecialArcher)
      .Op("UseSpecialArow", &MenuManager::UseSpecialArow);
}

}  // namespace wallward
