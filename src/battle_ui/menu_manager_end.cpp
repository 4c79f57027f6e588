// The battle menu's end of a battle: victory and defeat screens, the dodge round,
// leaving the battle with a loading bar, the end-screen shop, sound and music.
#include <algorithm>
#include <cmath>

#include "arsenal/archer_manager.h"
#include "battle_ui/menu_manager.h"
#include "battle_ui/ui_show.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "presentation/fades.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// The analytics text in UpdateDodge spells this amount out, so the two have to change together.
constexpr int kDodgePrize = 2500;
// A tick is 100 nanoseconds. The 64-bit type matters: thirty minutes come to 18,000,000,000 ticks,
// far beyond a 32-bit int.
constexpr int64_t kTicksPerMinute = 60LL * 10'000'000LL;
}  // namespace

void MenuManager::ISuccess() {
  // The dodge round and epic battles start the victory screen themselves.
  if (ui::Pref(keys::isMinigameDodge) == 1 || ui::Pref(keys::isPlayEpicGameMode) == 1) return;
  StartCoroutine(VictoryCo());
}

// Reached by two routes, ISuccess for ordinary battles and UpdateDodge for a won dodge round; the
// battle interface goes at once, the panel comes two seconds later.
ww::Routine MenuManager::VictoryCo() {
  ui::Hide(UI);
  co_await ww::WaitForSeconds(2);
  ui::Show(VictotyUI);
}

void MenuManager::IGameOver() { StartCoroutine(GameOverCo()); }

ww::Routine MenuManager::GameOverCo() {
  ui::Hide(UI);
  co_await ww::WaitForSeconds(1.5f);
  ui::Show(FailUI);
}

void MenuManager::WriteCoins(const ww::Ref<ww::Text>& text) {
  if (text) text->text = std::to_string(GlobalValue::SavedCoins());
}

// Counts the dodge round down by frame time and pays out once at zero. Nothing moves while time
// runs slower than 1 or after the game has ended, so a pause costs the player no seconds.
void MenuManager::UpdateDodge() {
  if (ui::Pref(keys::isMinigameDodge) != 1 || ww::Time::timeScale() < 1 || ui::Pref(keys::isGameEnd) != 0) return;
  if (ui::Pref(keys::isMiniGameWin) == 0) myTimer -= ww::Time::deltaTime();
  // isEndMinigame lets the payout through a single time. With 0.01 s left and a 0.016 s frame the
  // timer falls to -0.006, is set to 0 and the prize is paid; later frames still see 0 but find
  // the flag cleared.
  if (myTimer <= 0 && isEndMinigame) {
    myTimer = 0;
    isEndMinigame = false;
    ui::SetPref(keys::isMiniGameWin, 1);
    // The saturating sum keeps a balance near the int limit from wrapping to a negative one.
    GlobalValue::SavedCoins(ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), kDodgePrize));
    ui::SetPref(keys::miniGameDodgeDone, 1);
    ui::SetPref(keys::finishMiniGameDodge, 1);
    // The earliest moment the next round may start.
    ww::prefs().SetString(keys::miniGameDodgeDate, std::to_string(ww::platform().NowTicks() + 30 * kTicksPerMinute));
    if (auto* archers = ArcherManager::Instance.get()) archers->MyVictoryAnimArchers();
    // ISuccess returns early in a dodge round, so the victory screen has to be started here.
    StartCoroutine(VictoryCo());
    if (auto* gm = GameManager::Instance.get()) gm->Victory();
    if (ww::platform().isAndroid())
      ww::LogAnalyticsEvent("coin_from_dodge_game", "status", "2500 coin from dodge game");
  }
  // Rounding comes before the padding test, so the text stays two digits wide: 9.4 gives "00:09"
  // and 9.6 gives "00:10".
  const int s = int(std::rint(std::fmod(myTimer, 60.0f)));
  if (textTime) textTime->text = (s > 9 ? "00:" : "00:0") + std::to_string(s);
}

void MenuManager::CloseDialogInfo() {
  ui::Hide(objDialogInfo);
  ui::Show(objPauseMiniGame2);
  ui::Show(objTimerInfo);
  ui::Show(objCoin);
  SetTimeScale();
}

// ---- leaving the battle ----

ww::Routine MenuManager::LoadAsynchronously(std::string sceneName) {
  ui::Show(LoadingUI);
  std::shared_ptr<ww::AsyncOperation> op = ww::scenes().LoadSceneAsync(sceneName);
  if (!op) co_return;
  // The switch waits for one frame with a full bar, so the player sees 100%.
  op->allowSceneActivation = false;
  bool shownFull = false;
  while (!op->isDone()) {
    // The flag was set at the end of the previous pass, so activation is allowed one frame after
    // the full bar was drawn. Activating in the same pass could switch scenes before 100% is seen.
    if (shownFull) op->allowSceneActivation = true;
    // 0.9 is where the engine stops until activation; float division must not leave it at 99%.
    const float p = op->progress() >= 0.9f - 1e-6f ? 1.0f : std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    // Rounding down keeps "100%" for a truly full bar; a progress of 0.45 is scaled to 0.5 and
    // reads "50%".
    if (progressText) progressText->text = std::to_string(int(std::floor(p * 100))) + "%";
    shownFull = p >= 1;
    co_await ww::NextFrame{};
  }
}

void MenuManager::LoadLevel(std::string name) {
  // An unknown scene would leave the loading screen up for ever; the battle goes on.
  if (loading_ || !ww::scenes().HasScene(name)) return;
  // Set before the coroutine starts, so a second press during loading cannot begin another load.
  loading_ = true;
  StartCoroutine(LoadAsynchronously(name));
}

void MenuManager::LoadHomeMenuScene() { LoadLevel("Menu"); }
void MenuManager::RestarLevel() { LoadLevel(ww::scenes().activeSceneName()); }

// This and the next two methods all load "Menu"; they differ only in the preference left behind,
// which outlives the battle scene.
void MenuManager::LoadChallengeMap() {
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

void MenuManager::LoadNextLevel() {
  // The level number is raised before LoadLevel can reject a repeat, so this flag must stop a
  // double press. Without it, two presses on level 12 would leave levelPlaying at 14 while scene
  // "13" loads.
  if (!isMyNext) return;
  isMyNext = false;
  if (GlobalValue::levelPlaying >= GlobalValue::finishGameAtLevel) {
    ui::SetPref(keys::isFnishAndGoToNextGame, 1);
    LoadLevel("Menu");
    return;
  }
  GlobalValue::levelPlaying += 1;
  // Level scenes are named by their number alone, so level 13 is the scene "13".
  LoadLevel(std::to_string(GlobalValue::levelPlaying));
}

// ---- end-screen shop ----

void MenuManager::OpenShop(bool open) {
  auto* fade = BlackScreenUI::instance.get();
  if (open) {
    if (!objShop || ui::Showing(objShop)) return;
    if (fade) fade->Show(0.3f);
    // UpdateShop rewrites the coin totals while this is 1 and time is stopped; opening the shop
    // starts from a clean 0.
    ui::SetPref(keys::isRewardedVideo, 0);
    ui::SetPref(keys::isLoadAdVideo, 1);
    ui::Show(objShop);
    if (fade) fade->Hide(0.3f);
    ui::Hide(objFailButtons);
    ui::Hide(objVictoryButtons);
  } else {
    if (!ui::Showing(objShop)) return;
    if (fade) fade->Show(0.3f);
    ui::Hide(objShop);
    ui::Show(objFailButtons);
    ui::Show(objVictoryButtons);
    if (fade) fade->Hide(0.3f);
    ui::Hide(objTextFloating);
  }
  // Reached only when the shop really opened or closed, since both branches return early if there
  // is nothing to change.
  if (auto* sound = SoundManager::Instance.get()) sound->ClickBut();
}

// ---- sound and music ----

void MenuManager::TurnSound() {
  GlobalValue::isSound(!GlobalValue::isSound());
  RefreshSoundIcons();
  const float v = GlobalValue::isSound() ? 1.0f : 0.0f;
  SoundManager::SoundVolume(v);
  SoundManager::SoundVolumeFire(v);
}

void MenuManager::TurnMusic() {
  GlobalValue::isMusic(!GlobalValue::isMusic());
  RefreshSoundIcons();
  auto* sound = SoundManager::Instance.get();
  // The sound manager's own level is used when music is on, with 0.5 as the fallback if no manager
  // exists; off means volume 0.
  SoundManager::MusicVolume(GlobalValue::isMusic() ? (sound ? sound->musicEnemyVolume : 0.5f) : 0.0f);
}

}  // namespace wallward
