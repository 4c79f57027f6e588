/*
 * Flips a two-state picture at random until a press freezes it, then turns the frozen state into
 * two prefs that say which side is barred from attacking. Update keeps the flips going,
 * ChangeSwitch stops them and opens a turn, and two one-second routines close that turn and unlock
 * the switch. They meet in shown_ and the public flags, while the isGameEnd pref ends it all.
 */
#include "battle_ui/gc_switch.h"

#include "battle_ui/ui_show.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/sprite.h"
#include "presentation/sound_manager.h"

namespace wallward {

void GCSwitch::Awake() { StartCoroutine(StartDelayCo()); }

ww::Routine GCSwitch::StartDelayCo() {
  // Until isStart is set, Update starts no flips and ChangeSwitch ignores presses.
  co_await ww::WaitForSeconds(6);
  isStart = true;
}

void GCSwitch::Update() {
  if (!isStart) return;
  // The button is switched off once, on the first frame that sees the end; from then on no flip
  // starts.
  if (ui::Pref(keys::isGameEnd) != 0) {
    if (!buttonOffAtEnd_ && buttonSwitchPlayer) buttonSwitchPlayer->SetEnabled(false);
    buttonOffAtEnd_ = true;
    return;
  }
  if (isChangeSwitch) StartCoroutine(FlipCo());
}

void GCSwitch::ShowState(int state) {
  // Recorded before the picture checks, so a missing object or picture does not change what a
  // press decides.
  shown_ = state;
  // The cast turns a negative state into a huge index, which the size test rejects too.
  if (!spriteSwitchPlayer || size_t(state) >= spriteSwitchStatus.size()) return;
  const std::string& picture = spriteSwitchStatus[size_t(state)];
  if (auto* sprite = spriteSwitchPlayer->GetComponent<ww::SpriteRenderer>()) sprite->sprite = picture;
  if (auto* image = spriteSwitchPlayer->GetComponent<ww::Image>()) image->sprite = picture;
}

ww::Routine GCSwitch::FlipCo() {
  // Update starts this routine every frame; the flag lets one run through and the rest leave at
  // once, which spaces the flips 0.3 seconds apart.
  if (!isChangeSwitchRandom) co_return;
  isChangeSwitchRandom = false;
  const int r = ww::random().Range(1, 11);  // 1 to 10
  // 1 to 5 give state 0 and 6 to 10 give state 1, an even chance. The same state can come up twice
  // running.
  ShowState(r < 6 ? 0 : 1);
  co_await ww::WaitForSeconds(0.3f);
  isChangeSwitchRandom = true;
}

ww::Routine GCSwitch::ButtonLockCo() {
  isCanSwitchPlayer = false;
  if (buttonSwitchPlayer) buttonSwitchPlayer->SetEnabled(false);
  // As long as the wait in TurnCo, so the button and the flips return about when the turn closes.
  co_await ww::WaitForSeconds(1);
  // A battle that ended during the lock keeps the switch off for good.
  if (ui::Pref(keys::isGameEnd) != 0) co_return;
  if (buttonSwitchPlayer) buttonSwitchPlayer->SetEnabled(true);
  isChangeSwitch = true;
}

ww::Routine GCSwitch::TurnCo() {
  co_await ww::WaitForSeconds(1);
  // A 1 bars that side, so between turns neither side may attack.
  ui::SetPref(keys::IsPlayNoAttack, 1);
  ui::SetPref(keys::IsEnemyNoAttack, 1);
}

void GCSwitch::ChangeSwitch() {
  if (!isCanPressSwitch || !isStart || ui::Pref(keys::isGameEnd) != 0) return;
  if (isCanSwitchPlayer) StartCoroutine(ButtonLockCo());
  isCanPressSwitch = false;
  isCanSwitchPlayer = true;
  // Keeps Update from starting new flips while the turn runs; ButtonLockCo sets it again.
  isChangeSwitch = false;
  if (shown_ == 0) {
    ui::SetPref(keys::IsPlayNoAttack, 0);
    ui::SetPref(keys::IsEnemyNoAttack, 1);
  } else {
    ui::SetPref(keys::IsEnemyNoAttack, 0);
    ui::SetPref(keys::IsPlayNoAttack, 1);
    SoundManager::PlaySfx(clipLose);
  }
  StartCoroutine(TurnCo());
  isCanPressSwitch = true;
}

WW_COMPONENT(GCSwitch) {
  t.Field("spriteSwitchPlayer", &GCSwitch::spriteSwitchPlayer)
      .Field("spriteSwitchStatus", &GCSwitch::spriteSwitchStatus)
      .Field("buttonSwitchPlayer", &GCSwitch::buttonSwitchPlayer)
      .Field("clipLose", &GCSwitch::clipLose)
      .Field("isChangeSwitch", &GCSwitch::isChangeSwitch)
      .Field("isChangeSwitchRandom", &GCSwitch::isChangeSwitchRandom)
      .Field("isCanSwitchPlayer", &GCSwitch::isCanSwitchPlayer)
      .Field("isCanPressSwitch", &GCSwitch::isCanPressSwitch)
      .Field("isStart", &GCSwitch::isStart)
      .Op("ChangeSwitch", &GCSwitch::ChangeSwitch);
}

}  // namespace wallward
