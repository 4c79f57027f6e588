// The battle menu's parts about the end of a battle: the dodge round, leaving the battle
// with a loading bar, the end-screen shop, and the sound and music switches.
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

// ---- the dodge round ----

void DodgeRound::Awake() const {
  if (ui::Pref(keys::isMinigameDodge) != 1) return;
  // The dodge round waits for the player to close its info dialog.
  ui::Show(objDialogInfo);
  ww::Time::setTimeScale(0);
}

void DodgeRound::Update(MenuManager& menu) {
  if (ui::Pref(keys::isMinigameDodge) != 1 || ww::Time::timeScale() < 1 || ui::Pref(keys::isGameEnd) != 0) return;
  if (ui::Pref(keys::isMiniGameWin) == 0) myTimer -= ww::Time::deltaTime();
  if (myTimer <= 0 && isEndMinigame) {
    myTimer = 0;
    isEndMinigame = false;
    ui::SetPref(keys::isMiniGameWin, 1);
    GlobalValue::SavedCoins(ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), kDodgePrize));
    ui::SetPref(keys::miniGameDodgeDone, 1);
    ui::SetPref(keys::finishMiniGameDodge, 1);
    // The earliest moment the next round may start.
    ww::prefs().SetString(keys::miniGameDodgeDate, std::to_string(ww::platform().NowTicks() + 30 * kTicksPerMinute));
    if (auto* archers = ArcherManager::Instance.get()) archers->MyVictoryAnimArchers();
    menu.StartCoroutine(menu.VictoryCo());
    if (auto* gm = GameManager::Instance.get()) gm->Victory();
    if (ww::platform().isAndroid())
      ww::LogAnalyticsEvent("coin_from_dodge_game", "status", "2500 coin from dodge game");
  }
  const int s = int(std::rint(std::fmod(myTimer, 60.0f)));
  if (textTime) textTime->text = (s > 9 ? "00:" : "00:0") + std::to_string(s);
}

void DodgeRound::CloseDialogInfo() const {
  ui::Hide(objDialogInfo);
  ui::Show(objPauseMiniGame2);
  ui::Show(objTimerInfo);
  ui::Show(objCoin);
  PauseControl::SetTimeScale();
}

// ---- leaving the battle ----

ww::Routine SceneLeaving::LoadAsynchronously(std::string sceneName) {
  ui::Show(LoadingUI);
  std::shared_ptr<ww::AsyncOperation> op = ww::scenes().LoadSceneAsync(sceneName);
  if (!op) co_return;
  // The switch waits for one frame with a full bar, so the player sees 100%.
  op->allowSceneActivation = false;
  bool shownFull = false;
  while (!op->isDone()) {
    if (shownFull) op->allowSceneActivation = true;
    // 0.9 is where the engine stops until activation; float division must not leave it at 99%.
    const float p = op->progress() >= 0.9f - 1e-6f ? 1.0f : std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
    if (slider) slider->SetValue(p);
    if (progressText) progressText->text = std::to_string(int(std::floor(p * 100))) + "%";
    shownFull = p >= 1;
    co_await ww::NextFrame{};
  }
}

void SceneLeaving::LoadLevel(ww::Component& host, std::string name) {
  // An unknown scene would leave the loading screen up for ever; the battle goes on.
  if (loading_ || !ww::scenes().HasScene(name)) return;
  loading_ = true;
  host.StartCoroutine(LoadAsynchronously(name));
}

void SceneLeaving::LoadNextLevel(ww::Component& host) {
  if (!isMyNext) return;
  isMyNext = false;
  if (GlobalValue::levelPlaying >= GlobalValue::finishGameAtLevel) {
    ui::SetPref(keys::isFnishAndGoToNextGame, 1);
    LoadLevel(host, "Menu");
    return;
  }
  GlobalValue::levelPlaying += 1;
  LoadLevel(host, std::to_string(GlobalValue::levelPlaying));
}

// ---- end-screen shop ----

void EndScreenShop::OpenShop(bool open) const {
  auto* fade = BlackScreenUI::instance.get();
  if (open) {
    if (!objShop || ui::Showing(objShop)) return;
    if (fade) fade->Show(0.3f);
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
  if (auto* sound = SoundManager::Instance.get()) sound->ClickBut();
}

void EndScreenShop::Update() const {
  if (ui::Showing(objDialogGetCoin1) && !ui::Showing(objShop)) ui::Hide(objDialogGetCoin1);
}

// ---- sound and music ----

void SoundSwitches::RefreshIcons() const {
  if (soundImage) soundImage->sprite = GlobalValue::isSound() ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic() ? musicImageOn : musicImageOff;
}

void SoundSwitches::TurnSound() const {
  GlobalValue::isSound(!GlobalValue::isSound());
  RefreshIcons();
  const float v = GlobalValue::isSound() ? 1.0f : 0.0f;
  SoundManager::SoundVolume(v);
  SoundManager::SoundVolumeFire(v);
}

void SoundSwitches::TurnMusic() const {
  GlobalValue::isMusic(!GlobalValue::isMusic());
  RefreshIcons();
  auto* sound = SoundManager::Instance.get();
  SoundManager::MusicVolume(GlobalValue::isMusic() ? (sound ? sound->musicEnemyVolume : 0.5f) : 0.0f);
}

}  // namespace wallward
