// The battle menu itself: creation, the frame and the back key, the screens that frame a
// battle and pause. Registration of fields and buttons is at the end of this file.
#include "battle_ui/menu_manager.h"

#include "arsenal/archer_boosters.h"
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

// ---- the screens that frame a battle ----

void BattleScreens::Hide() const {
  // The state before the get-ready second. The condition on UI leaves it visible from the first
  // frame in a dodge round, and hidden otherwise until StartCo shows it.
  ui::Hide(StartUI);
  ui::Show(UI, ui::Pref(keys::isMinigameDodge) == 1);
  ui::Hide(VictotyUI);
  ui::Hide(FailUI);
}

// Runs once from MenuManager::Start and brings the battle in: the get-ready screen, one second of
// wait, the battle interface, and then the start of the game itself.
ww::Routine BattleScreens::StartCo(const SoundSwitches& sound) {
  sound.RefreshIcons();
  // These two lines can only silence. With a switch on, the volume stays as it was set elsewhere.
  if (!GlobalValue::isSound()) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic()) SoundManager::MusicVolume(0);
  ui::Show(StartUI);
  // Scaled time: the get-ready second does not pass while the dodge dialog holds the game.
  co_await ww::WaitForSeconds(1);
  ui::Hide(StartUI);
  ui::Show(UI);
  // The hint needs both preferences at exactly these values, so a GameMode100Idle of 0 keeps it
  // hidden as well as a 1 does.
  if (objTutorial25Idle && ui::Pref(keys::GameMode25Idle) == 1 && ui::Pref(keys::GameMode100Idle) == -1)
    ui::Show(objTutorial25Idle);
  // The game is started after the interface is up, and the portal effect after that. Either may be
  // absent without stopping the other.
  if (auto* gm = GameManager::Instance.get()) gm->StartGame();
  if (portal) portal->Play();
}

// The battle interface goes at once and the victory screen follows two seconds later. The wait is
// in scaled time, so at a time scale of 2 it takes one real second, and at 0 it does not end.
ww::Routine BattleScreens::VictoryCo() {
  ui::Hide(UI);
  co_await ww::WaitForSeconds(2);
  ui::Show(VictotyUI);
}

// Works as VictoryCo does, with a shorter wait and the fail screen.
ww::Routine BattleScreens::GameOverCo() {
  ui::Hide(UI);
  co_await ww::WaitForSeconds(1.5f);
  ui::Show(FailUI);
}

bool BattleScreens::EndScreenShowing() const { return ui::Showing(FailUI) || ui::Showing(VictotyUI); }

// Rewrites the balance each frame while an end screen is up, so coins gained or spent there show
// without anyone having to notify the text. FailUI must be assigned even for the victory screen to
// get its balance.
void BattleScreens::Update() const {
  if (FailUI && EndScreenShowing() && textCoin) textCoin->text = std::to_string(GlobalValue::SavedCoins());
}

// ---- pause and the marks over the battle ----

void PauseControl::SetTimeScale() {
  // A preference of -2 is what UpdateMarks stores once it has seen the battle running fast. Only
  // then is the chosen speed put back; any other value gives normal speed.
  ww::Time::setTimeScale(ui::Pref(keys::isChangeSpeed) == -2 ? GlobalValue::timeSpeedScale : 1.0f);
}

// Works as a toggle on the current time scale: 1 or more stops the battle, exactly 0 resumes it,
// and anything between leaves it alone. At 2 a first call sets 0, and a second call goes through
// PlayToPause. The checks at the top refuse both directions, so an open shop also blocks resuming.
void PauseControl::Pause(bool shopOrTutorialOnScreen) {
  if (shopOrTutorialOnScreen) return;
  if (ui::Pref(keys::isGameEnd) != 0) return;
  // Only a button that exists and is disabled refuses the pause; with no button assigned the call
  // goes on.
  if (buttonPause && !buttonPause->enabled()) return;
  auto* waves = LevelEnemyManager::Instance.get();
  // Without a spawner there is no battle to pause, and after its victory flag is set the pause
  // screen must not come up over the ending.
  if (!waves || waves->victoryFomrLevel) return;

  const float scale = ww::Time::timeScale();
  auto* sound = SoundManager::Instance.get();
  if (scale >= 1) {
    if (sound) sound->NotEnoughCoinSound();
    // The old scale is not saved here. PlayToPause works it out again from the speed preference.
    ww::Time::setTimeScale(0);
    ui::Show(PauseUI);
    // The music pauses with the battle (and takes up where it was), rather than going on unheard.
    if (sound && sound->musicAudio) sound->musicAudio->Pause();
    // The fire sound is stopped under the same preference that lets PlayToPause start it again, so
    // the two must stay paired.
    if (ui::Pref(keys::objSpecialFire) == 1 && sound) sound->StopFire();
  } else if (scale == 0) {
    // A tutorial on screen keeps the battle stopped until it is done.
    const bool tutorialOnScreen = objTutorial && ui::Showing(objTutorialImage) && ui::Showing(objTutorial);
    // Both the tutorial and its image have to be showing to hold the battle. If either is hidden,
    // the second press resumes.
    if (!tutorialOnScreen) PlayToPause();
  }
  // Between 0 and 1 the boost panel is open: the pause stays as it is.
}

// Resumes the battle, undoing what Pause did: speed, panel, music and fire sound. It does not
// check that the battle was paused, so a call at any moment resets the time scale.
void PauseControl::PlayToPause() const {
  // A battle paused while running fast comes back fast, because the preference is still -2 during
  // the pause.
  SetTimeScale();
  ui::Hide(PauseUI);
  auto* sound = SoundManager::Instance.get();
  if (sound && sound->musicAudio) sound->musicAudio->UnPause();
  if (ui::Pref(keys::objSpecialFire) == 1 && sound) sound->PlayFire();
}

// The preferences serve as one-time requests. A positive value asks for a mark to be shown or
// hidden, and the negative value written back records that it was done, so the work is not
// repeated every frame.
void PauseControl::UpdateMarks() const {
  const float scale = ww::Time::timeScale();
  // The request 1 carries no direction; the time scale tells which it is. Above 1 the mark is
  // shown, at exactly 1 it is hidden, and at 0 or half speed the request waits for a later frame.
  if (scale > 1 && ui::Pref(keys::isChangeSpeed) == 1) {
    // This value is also the one SetTimeScale looks for, so changing it would make a fast battle
    // resume at normal speed.
    ui::SetPref(keys::isChangeSpeed, -2);
    ui::Show(objSpeed);
  }
  if (ww::Time::timeScale() == 1 && ui::Pref(keys::isChangeSpeed) == 1) {
    ui::SetPref(keys::isChangeSpeed, -1);
    ui::Hide(objSpeed);
  }

  // Here the request itself gives the direction: 1 shows the warning and becomes -1, 2 hides it
  // and becomes -2.
  if (ui::Pref(keys::isSwipeWarning) == 1) {
    ui::SetPref(keys::isSwipeWarning, -1);
    ui::Show(objSwipeWarning);
  }
  if (ui::Pref(keys::isSwipeWarning) == 2) {
    ui::SetPref(keys::isSwipeWarning, -2);
    ui::Hide(objSwipeWarning);
  }
}

// ---- the menu ----

void MenuManager::Awake() {
  // The menu registers twice, under its own type and under the IBattleMenu interface; OnDestroy
  // has to clear both.
  Instance = this;
  IBattleMenu::Instance = this;
  screens.Hide();
  ui::Hide(pause.PauseUI);
  ui::Hide(leaving.LoadingUI);
  // The search is a fallback: a control assigned in the data is kept.
  if (!uiControl) uiControl = gameObject()->GetComponentInChildren<UI_UI>(true);
  shop.Awake();
  specials.Awake();
  // A button that is not assigned yields nullptr rather than being left out, so the others keep
  // their places in the list.
  auto objectOf = [](const ww::Ref<ww::Button>& b) { return b ? b->gameObject() : nullptr; };
  // The order is bomb, shield, stun, damage, archer, which differs from the order in which the
  // fields are registered below.
  ArcherBoosters::buttons = {objectOf(buttonSpecialBoostBomb), objectOf(buttonSpecialBoostShield),
                             objectOf(buttonSpecialBoostStun), objectOf(buttonSpecialBoostDamage),
                             objectOf(buttonSpecialBoostArcher)};
  // The time scale is global and may still hold a fast speed from the previous battle. It is reset
  // before dodge.Awake so that a scale set in there is not overwritten.
  ww::Time::setTimeScale(1);
  dodge.Awake();
  // Zero is neither a request nor a handled one. It also drops a -2 left from an earlier battle,
  // so SetTimeScale gives 1 until the speed is changed again.
  ui::SetPref(keys::isChangeSpeed, 0);
  ui::SetPref(keys::isSwipeWarning, 0);
}

void MenuManager::OnDestroy() {
  // Each pointer is cleared only if it still names this menu. Another menu may have registered
  // itself before this one is destroyed, and must not be unregistered by it.
  if (Instance.get() == this) Instance = nullptr;
  if (IBattleMenu::Instance.get() == this) IBattleMenu::Instance = nullptr;
}

void MenuManager::Start() { StartCoroutine(screens.StartCo(sound)); }

// The parts have no updates of their own and are driven from here. UpdateMarks comes last, so it
// sees the time scale after a pause or resume by the back key in the same frame.
void MenuManager::Update() {
  dodge.Update(*this);
  screens.Update();
  OnBackKey();
  endShop.Update();
  shop.HideCoinDialog();
  specials.Update(*this);
  shop.RewriteCoinsAfterVideo();
  pause.UpdateMarks();
}

// The back key closes what is on top: a shop panel, the end-screen shop, else it pauses
// (never over an end screen, the get-ready second, the loading screen or the dodge dialog).
void MenuManager::OnBackKey() {
  auto& in = ww::input();
  if (!in.GetKeyDown(ww::Key::Escape) && !in.GetKeyDown(ww::Key::B)) return;
  // One press closes one thing, in the order of these branches. With the potions panel and the
  // end-screen shop both showing, the first press closes the potions and the second the shop.
  if (ui::Showing(shop.objPotionsPanel)) {
    OpenPotionsPanel(false);
  } else if (ui::Showing(shop.objExtraPanel1)) {
    OpenExtraPanel1(false);
  } else if (ui::Showing(shop.objExtraPanel2)) {
    OpenExtraPanel2(false);
  } else if (ui::Showing(endShop.objShop)) {
    OpenShop(false);
  } else if (!ui::Showing(screens.FailUI) && !ui::Showing(screens.StartUI) && !ui::Showing(screens.VictotyUI) &&
             !ui::Showing(leaving.LoadingUI) &&
             (ui::Pref(keys::isMinigameDodge) == 0 || ui::Hidden(dodge.objDialogInfo))) {
    // Pause toggles, so a second press of the key on the pause screen resumes the battle.
    Pause();
  }
}

// Leaving while paused would otherwise carry a time scale of 0 into the next scene, where scaled
// waits would not end.
void MenuManager::OnDisable() { SetTimeScale(); }

void MenuManager::UpdateHealthbar(float currentHealth, float maxHealth) {
  // Without an interface control the report is dropped, so the battle can run with no health bar.
  if (auto* c = uiControl.get()) c->UpdateHealthbar(currentHealth, maxHealth);
}

void MenuManager::UpdateEnemyWavePercent(int currentSpawn, int maxValue) {
  if (auto* c = uiControl.get()) c->UpdateEnemyWavePercent(float(currentSpawn), float(maxValue));
}

// Starts the victory sequence for an ordinary level. Returning early for the two special modes
// keeps the sequence from being started twice.
void MenuManager::ISuccess() {
  // The dodge round and epic battles start the victory screen themselves.
  if (ui::Pref(keys::isMinigameDodge) == 1 || ui::Pref(keys::isPlayEpicGameMode) == 1) return;
  StartCoroutine(VictoryCo());
}

// An open shop panel or the special life tutorial turns the call into a no-op, for resuming as
// well as for pausing.
void MenuManager::Pause() { pause.Pause(shop.AnyPanelShowing() || ui::Showing(specials.objTutoralUseSpecialLife)); }

void MenuManager::OnAppEvent(ww::AppEvent e) {
  // No other event is handled, so coming back to the foreground does not resume the battle.
  if (e != ww::AppEvent::Background) return;
  // Only where the back key would pause, and never the other way: an already stopped
  // battle (paused, a shop, a tutorial) stays as it is.
  if (ui::Showing(screens.FailUI) || ui::Showing(screens.StartUI) || ui::Showing(screens.VictotyUI) ||
      ui::Showing(leaving.LoadingUI))
    return;
  // This is the back key's dodge condition turned round: in a dodge round, the information dialog
  // must be hidden before a pause is allowed.
  if (ui::Pref(keys::isMinigameDodge) != 0 && !ui::Hidden(dodge.objDialogInfo)) return;
  const float scale = ww::Time::timeScale();
  // Needed because Pause toggles: calling it on a stopped battle would start it running in the
  // background.
  if (scale <= 0) return;
  // The boost panel runs the battle at half speed and refuses the pause button; left in
  // the background it would go on unseen, so it closes first, as its own button closes it.
  if (scale < 1) {
    if (auto* boosts = specials.BoostItemUI.get()) boosts->HideBoostPanel();
    // The scale is read afresh, since closing the panel may have changed it. If it is still below
    // 1, Pause would either do nothing or, at 0, resume.
    if (ww::Time::timeScale() < 1) return;
  }
  // The scale is at least 1 here, so Pause can only stop the battle or refuse.
  Pause();
}

// Restarting is loading the active scene again by its name, through the same path as any other
// level change.
void MenuManager::RestarLevel() { LoadLevel(ww::scenes().activeSceneName()); }

void MenuManager::LoadChallengeMap() {
  // The flag is stored before the load begins, so it is already set when the menu scene starts.
  // The two methods below differ only in the flag they set.
  ui::SetPref(keys::isFnishAndGoToChallengeMap, 1);
  LoadLevel("Menu");
}
void MenuManager::LoadEpicMap() {
  ui::SetPref(keys::isFnishAndGoToEpicMap, 1);
  LoadLevel("Menu");
}
void MenuManager::LoadLegendaryMap() {
  ui::SetPref(keys::isFnishAndGoToLegendaryMap, 1);
  LoadLevel("Menu");
}

void MenuManager::BuyPotionLifeSteal2x() {
  // Fixing the arguments here lets the operation registered below be called by name with none. The
  // 4x version differs in its numbers and texts only.
  shop.BuyPotionLifeSteal(2, 1000, "potion_life_steal_2x", "potion of life steal by 2x bought");
}
void MenuManager::BuyPotionLifeSteal4x() {
  shop.BuyPotionLifeSteal(4, 2000, "potion_life_steal_4x", "potion of life steal by 4x bought");
}

// The stored names of the parts' fields are the menu's own: data knows one component.
WW_COMPONENT(MenuManager) {
  using M = MenuManager;
  // The first pointer picks the part inside the menu and the second the field inside that part.
  // The string is the name the data uses, odd spellings included, so a field can move to another
  // part by changing the pointers while its string stays. All parts share one set of names, so a
  // new field must not reuse one from another part.
  t.Field("StartUI", &M::screens, &BattleScreens::StartUI)
      .Field("UI", &M::screens, &BattleScreens::UI)
      .Field("VictotyUI", &M::screens, &BattleScreens::VictotyUI)
      .Field("FailUI", &M::screens, &BattleScreens::FailUI)
      .Field("PauseUI", &M::pause, &PauseControl::PauseUI)
      .Field("LoadingUI", &M::leaving, &SceneLeaving::LoadingUI)
      .Field("soundImage", &M::sound, &SoundSwitches::soundImage)
      .Field("musicImage", &M::sound, &SoundSwitches::musicImage)
      .Field("soundImageOn", &M::sound, &SoundSwitches::soundImageOn)
      .Field("soundImageOff", &M::sound, &SoundSwitches::soundImageOff)
      .Field("musicImageOn", &M::sound, &SoundSwitches::musicImageOn)
      .Field("musicImageOff", &M::sound, &SoundSwitches::musicImageOff)
      .Field("objTutorial", &M::pause, &PauseControl::objTutorial)
      .Field("objTutorialImage", &M::pause, &PauseControl::objTutorialImage)
      .Field("objShop", &M::endShop, &EndScreenShop::objShop)
      .Field("objFailButtons", &M::endShop, &EndScreenShop::objFailButtons)
      .Field("objVictoryButtons", &M::endShop, &EndScreenShop::objVictoryButtons)
      .Field("objTextFloating", &M::endShop, &EndScreenShop::objTextFloating)
      .Field("textCoin", &M::screens, &BattleScreens::textCoin)
      .Field("uiControl", &M::uiControl)
      .Field("objTutorial25Idle", &M::screens, &BattleScreens::objTutorial25Idle)
      .Field("objDialogInfo", &M::dodge, &DodgeRound::objDialogInfo)
      .Field("objPauseMiniGame2", &M::dodge, &DodgeRound::objPauseMiniGame2)
      .Field("objTimerInfo", &M::dodge, &DodgeRound::objTimerInfo)
      .Field("objCoin", &M::dodge, &DodgeRound::objCoin)
      .Field("buttonSpecialBoostBomb", &M::buttonSpecialBoostBomb)
      .Field("buttonSpecialBoostDamage", &M::buttonSpecialBoostDamage)
      .Field("buttonSpecialBoostShield", &M::buttonSpecialBoostShield)
      .Field("buttonSpecialBoostStun", &M::buttonSpecialBoostStun)
      .Field("buttonSpecialBoostArcher", &M::buttonSpecialBoostArcher)
      .Field("portal", &M::screens, &BattleScreens::portal)
      .Field("textTime", &M::dodge, &DodgeRound::textTime)
      .Field("myTimer", &M::dodge, &DodgeRound::myTimer)
      .Field("isEndMinigame", &M::dodge, &DodgeRound::isEndMinigame)
      .Field("objSpeed", &M::pause, &PauseControl::objSpeed)
      .Field("objSwipeWarning", &M::pause, &PauseControl::objSwipeWarning)
      .Field("buttonPause", &M::pause, &PauseControl::buttonPause)
      .Field("isMyNext", &M::leaving, &SceneLeaving::isMyNext)
      .Field("slider", &M::leaving, &SceneLeaving::slider)
      .Field("progressText", &M::leaving, &SceneLeaving::progressText)
      .Field("objPotionsPanel", &M::shop, &BattleShop::objPotionsPanel)
      .Field("objExtraPanel1", &M::shop, &BattleShop::objExtraPanel1)
      .Field("objExtraPanel2", &M::shop, &BattleShop::objExtraPanel2)
      .Field("isAndroidDevice", &M::shop, &BattleShop::isAndroidDevice)
      .Field("buttonIncreaseWeapons", &M::shop, &BattleShop::buttonIncreaseWeapons)
      .Field("buttonIncreaseArchers", &M::shop, &BattleShop::buttonIncreaseArchers)
      .Field("buttonIncreaseBomb", &M::shop, &BattleShop::buttonIncreaseBomb)
      .Field("buttonIncreaseSpecial", &M::shop, &BattleShop::buttonIncreaseSpecial)
      .Field("buttonIncreaseBoostPoison", &M::shop, &BattleShop::buttonIncreaseBoostPoison)
      .Field("buttonIncreaseCannon", &M::shop, &BattleShop::buttonIncreaseCannon)
      .Field("buttonIncreaseLife", &M::shop, &BattleShop::buttonIncreaseLife)
      .Field("textIncreaseWeapons", &M::shop, &BattleShop::textIncreaseWeapons)
      .Field("textIncreaseArchers", &M::shop, &BattleShop::textIncreaseArchers)
      .Field("textIncreaseBomb", &M::shop, &BattleShop::textIncreaseBomb)
      .Field("textIncreaseSpecial", &M::shop, &BattleShop::textIncreaseSpecial)
      .Field("textIncreaseBoostPoison", &M::shop, &BattleShop::textIncreaseBoostPoison)
      .Field("textIncreaseCannon", &M::shop, &BattleShop::textIncreaseCannon)
      .Field("textIncreaseLife", &M::shop, &BattleShop::textIncreaseLife)
      .Field("buttonIncreaseToFire", &M::shop, &BattleShop::buttonIncreaseToFire)
      .Field("buttonIncreaseToPoion", &M::shop, &BattleShop::buttonIncreaseToPoion)
      .Field("buttonIncreaseToEletric", &M::shop, &BattleShop::buttonIncreaseToEletric)
      .Field("objDialogGetCoin1", &M::endShop, &EndScreenShop::objDialogGetCoin1)
      .Field("objDialogGetCoin2", &M::shop, &BattleShop::objDialogGetCoin2)
      .Field("spriteButtonOrange2", &M::shop, &BattleShop::spriteButtonOrange2)
      .Field("isEnableSpecialLife", &M::specials, &SpecialOffers::isEnableSpecialLife)
      .Field("isEnableSpecialArcher", &M::specials, &SpecialOffers::isEnableSpecialArcher)
      .Field("isEnableSpecialArow", &M::specials, &SpecialOffers::isEnableSpecialArow)
      .Field("objSpecialLife", &M::specials, &SpecialOffers::objSpecialLife)
      .Field("objSpecialArcher", &M::specials, &SpecialOffers::objSpecialArcher)
      .Field("objSpecialArow", &M::specials, &SpecialOffers::objSpecialArow)
      .Field("objTutoralUseSpecialLife", &M::specials, &SpecialOffers::objTutoralUseSpecialLife)
      .Field("objTutoralUseSpecialArcher", &M::specials, &SpecialOffers::objTutoralUseSpecialArcher)
      .Field("objTutoralUseSpecialArow", &M::specials, &SpecialOffers::objTutoralUseSpecialArow)
      .Field("objButtonPotions", &M::shop, &BattleShop::objButtonPotions)
      .Field("objButtonShop1", &M::shop, &BattleShop::objButtonShop1)
      .Field("objButtonShop2", &M::shop, &BattleShop::objButtonShop2)
      .Field("buttonBoost", &M::specials, &SpecialOffers::buttonBoost)
      .Field("buttonPotions", &M::specials, &SpecialOffers::buttonPotions)
      .Field("buttonShop1", &M::specials, &SpecialOffers::buttonShop1)
      .Field("buttonShop2", &M::specials, &SpecialOffers::buttonShop2)
      .Field("BoostItemUI", &M::specials, &SpecialOffers::BoostItemUI)
      .Field("buttonLifeSteal2x", &M::shop, &BattleShop::buttonLifeSteal2x)
      .Field("buttonLifeSteal4x", &M::shop, &BattleShop::buttonLifeSteal4x)
      .Field("textTotalCoinFromPotions", &M::shop, &BattleShop::textTotalCoinFromPotions)
      .Field("textTotalCoinFromShopExtra1", &M::shop, &BattleShop::textTotalCoinFromShopExtra1)
      .Field("textTotalCoinFromShopExtra2", &M::shop, &BattleShop::textTotalCoinFromShopExtra2)
      .Op("SetTimeScale", &M::SetTimeScale)
      .Op("Pause", &M::Pause)
      .Op("PlayToPause", &M::PlayToPause)
      .Op("TurnSound", &M::TurnSound)
      .Op("TurnMusic", &M::TurnMusic)
      .Op("LoadHomeMenuScene", &M::LoadHomeMenuScene)
      .Op("RestarLevel", &M::RestarLevel)
      .Op("LoadLevel", &M::LoadLevel)
      .Op("LoadChallengeMap", &M::LoadChallengeMap)
      .Op("LoadEpicMap", &M::LoadEpicMap)
      .Op("LoadLegendaryMap", &M::LoadLegendaryMap)
      .Op("LoadNextLevel", &M::LoadNextLevel)
      .Op("OpenShop", &M::OpenShop)
      .Op("CloseDialogInfo", &M::CloseDialogInfo)
      .Op("OpenPotionsPanel", &M::OpenPotionsPanel)
      .Op("OpenExtraPanel1", &M::OpenExtraPanel1)
      .Op("OpenExtraPanel2", &M::OpenExtraPanel2)
      .Op("BuyPotion", &M::BuyPotion)
      .Op("BuyPotionLifeSteal2x", &M::BuyPotionLifeSteal2x)
      .Op("BuyPotionLifeSteal4x", &M::BuyPotionLifeSteal4x)
      // Object arguments cannot come from data: each increase button's action names
      // the operation and the shop passes that button's own object.
      .Op("BuyIncreasesWeapons", &M::BuyIncreasesWeapons)
      .Op("BuyIncreasesArchers", &M::BuyIncreasesArchers)
      .Op("BuyIncreasesBomb", &M::BuyIncreasesBomb)
      .Op("BuyIncreasesSpecial", &M::BuyIncreasesSpecial)
      .Op("BuyIncreasesBoostPoison", &M::BuyIncreasesBoostPoison)
      .Op("BuyIncreasesCannon", &M::BuyIncreasesCannon)
      .Op("BuyIncreasesLife", &M::BuyIncreasesLife)
      .Op("BuyPotionToFire", &M::BuyPotionToFire)
      .Op("BuyPotionToPoison", &M::BuyPotionToPoison)
      .Op("BuyPotionToEletric", &M::BuyPotionToEletric)
      .Op("UseSpecialLife", &M::UseSpecialLife)
      .Op("UseSpecialArcher", &M::UseSpecialArcher)
      .Op("UseSpecialArow", &M::UseSpecialArow);
}

}  // namespace wallward
