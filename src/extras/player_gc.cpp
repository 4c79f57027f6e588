/*
 * Runs a memory game: the toys are shown, then covered, and the player picks the place that hides
 * a wanted one. A pick goes through SelectedToy to Judge, and NextTurnAfterResult then shuffles
 * and shows the row again. The pick also sets isStartGameToFind, which makes Update start the
 * timers that lead to EndMemorising, where the toys are covered. The score sets how many different
 * targets a turn has and when CheckReward pays the prize. EndMemorising and the win dialog stop
 * all coroutines, so the order of the delays matters.
 */
#include "extras/player_gc.h"

#include <algorithm>
#include <utility>

#include "battle_ui/ui_show.h"
#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform_info.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/shake_camera.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// A tick is 100 nanoseconds, 10,000,000 to the second, which makes 600,000,000 in a minute.
constexpr int64_t kTicksPerMinute = 60LL * 10'000'000LL;

void SetText(const ww::Ref<ww::Text>& text, const std::string& s) {
  if (text) text->text = s;
}
}  // namespace

void PlayerGC::Awake() {
  ww::platform().targetFrameRate = 60;
  // Cleared on every visit so the help arrow can show again; the first correct pick sets it to 1.
  ui::SetPref(keys::arrowShowToy, 0);
  ui::SetPref(keys::isMinigameDodge, 1);
  ui::SetPref(keys::isShowInterstitialAd, 1);
}

void PlayerGC::Start() {
  RefreshSoundIcons();
  if (!GlobalValue::isSound()) SoundManager::SoundVolume(0);
  if (!GlobalValue::isMusic()) SoundManager::MusicVolume(0);
  score = 0;
  SetText(textScoreGame, std::to_string(score));
  ShuffleImageToy();
  SetUpMemorising();
}

bool PlayerGC::DialogShowing() const { return ui::Showing(objDialog); }

void PlayerGC::Update() {
  // The visit is over once the win dialog shows: no new turn starts behind it.
  if (DialogShowing()) return;
  if (isStartGameToFind) StartCoroutine(MemorisingTimer());
  if (ww::input().GetKeyDown(ww::Key::Escape)) Pause();
}

// One timer per frame of the memorising phase: each adds its frame's share of the
// countdown fill, and the first to run out ends the phase (and every later timer).
ww::Routine PlayerGC::MemorisingTimer() {
  // The timers started in one second add 0.1 between them, whatever the frame rate, so a full bar
  // would take 10 seconds. At 60 frames a second one timer adds about 0.0017.
  if (imageTimeTutorial)
    imageTimeTutorial->fillAmount = std::min(1.0f, imageTimeTutorial->fillAmount + 0.1f * ww::Time::deltaTime());
  // This wait has to be longer than the result and dialog delays. It starts right after a pick,
  // and its end would stop a next turn or win dialog that is still waiting.
  co_await ww::WaitForSeconds(kMemorisingSeconds);
  EndMemorising();
}

void PlayerGC::SetUpMemorising() {
  ui::Show(objTutorial1);
  ui::Hide(objTutorial2);
  ui::Hide(objToyHide);
  ui::Show(objToyShow);
}

void PlayerGC::EndMemorising() {
  // Cleared first so that Update starts no more timers; those already waiting are stopped below.
  isStartGameToFind = false;
  ui::Hide(objTutorial1);
  ui::Show(objTutorial2);
  ui::Show(objToyHide);
  ui::Hide(objToyShow);
  StopAllCoroutines();
  if (showArrow) PlaceHelpArrow();
}

void PlayerGC::SetTarget(size_t i, const std::string& sprite) {
  if (i < imageToyToFind.size() && imageToyToFind[i]) imageToyToFind[i]->sprite = sprite;
}

// The static empty string gives a missing picture something to return by reference that outlives
// the call.
const std::string& PlayerGC::Target(size_t i) const {
  static const std::string none;
  return i < imageToyToFind.size() && imageToyToFind[i] ? imageToyToFind[i]->sprite : none;
}

void PlayerGC::ShuffleImageToy() {
  // Targets come from the order before this turn's shuffle; a higher score repeats
  // fewer distinct toys over the four target pictures.
  for (size_t i = 0; i < spritesToy.size(); ++i) {
    // Counts the targets handed out and stops after four. SelectedToy sets it back to 0; without
    // that the next shuffle would leave the old targets in place.
    ++indexFindToy;
    if (indexFindToy > 4) break;
    const std::string& toy = spritesToy[i];
    // With four or more toys, a score up to 12 gives four different targets. From 13 to 16 the
    // fourth picture copies the third, and from 17 to 20 the last three all show the second toy.
    // Above 20 each pass overwrites all four, so the fourth toy fills them.
    if (score <= 12) {
      SetTarget(i, toy);
    } else if (score <= 16) {
      SetTarget(i, toy);
      SetTarget(3, Target(2));
    } else if (score <= 20) {
      SetTarget(i, toy);
      SetTarget(2, Target(1));
      SetTarget(3, Target(1));
    } else {
      SetTarget(0, toy);
      for (size_t k = 1; k < 4; ++k) SetTarget(k, Target(0));
    }
  }
  // While isInit is set the row appears without its opening animation; later shuffles play it. The
  // animator is enabled first because SelectedToy switches it off.
  if (!isInit && animToy) {
    animToy->SetEnabled(true);
    animToy->Play("Open");
  }
  isInit = false;

  ww::Random& rnd = ww::random();
  const int n = int(spritesToy.size());
  // Swaps each place with a random one from itself to the end, so every order can come up. Range
  // must leave out its upper bound, since n is already past the last toy.
  for (int i = 0; i < n; ++i) std::swap(spritesToy[size_t(i)], spritesToy[size_t(rnd.Range(i, n))]);
  // The row needs at least as many places as there are toys, or a target could be left out of it.
  for (size_t i = 0; i < spritesToy.size() && i < ImagesToy.size(); ++i)
    if (ImagesToy[i]) ImagesToy[i]->sprite = spritesToy[i];
}

// Points the arrow at the first place that holds one of the targets. Clearing showArrow makes this
// happen once, and the arrow itself is shown only if no correct pick has been made on this visit.
void PlayerGC::PlaceHelpArrow() {
  for (const auto& place : ImagesToy) {
    if (!place) continue;
    bool isTarget = false;
    for (size_t k = 0; k < imageToyToFind.size(); ++k)
      if (imageToyToFind[k] && imageToyToFind[k]->sprite == place->sprite) isTarget = true;
    if (!isTarget) continue;
    showArrow = false;
    if (ui::Pref(keys::arrowShowToy) == 0) ui::Show(objArrowShowToy);
    if (arrowPos) {
      auto* arrow = arrowPos->GetComponent<ww::RectTransform>();
      auto* toy = place->rectTransform();
      if (arrow && toy) {
        // Over the toy's column, at the arrow's own height.
        ww::Rect a = arrow->screenRect();
        // Finds where the pivot is on the screen now, so that the height can be kept: a bottom
        // edge at 100, a height of 40 and a pivot of 0.5 give 120.
        ww::Vec2 pivotNow{a.min.x + arrow->pivot.x * a.size().x, a.min.y + arrow->pivot.y * a.size().y};
        arrow->SetScreenPosition({toy->screenRect().center().x, pivotNow.y});
      } else {
        // Without both screen rectangles, just the x position is copied, which again leaves the
        // arrow at its own height.
        ww::Vec3 p = arrowPos->transform().position();
        p.x = place->transform().position().x;
        arrowPos->transform().setPosition(p);
      }
    }
    return;
  }
}

// Turns a button's place number into its picture and ignores numbers outside the row.
void PlayerGC::SelectedToyAt(int place) {
  if (place < 0 || size_t(place) >= ImagesToy.size()) return;
  SelectedToy(ImagesToy[size_t(place)].get());
}

// Handles one pick: uncovers the row, judges the choice and schedules the next turn. Picks are
// ignored once the win dialog shows.
void PlayerGC::SelectedToy(ww::Image* spriteToyButton) {
  if (DialogShowing() || !spriteToyButton) return;
  // Lets Update start the memorising timers at once, so the time in which the result is shown
  // counts towards the next memorising phase.
  isStartGameToFind = true;
  if (imageTimeTutorial) imageTimeTutorial->fillAmount = 0;
  ui::Hide(objToyHide);
  if (animToy) animToy->SetEnabled(false);
  ui::Show(objToyShow);

  isWin = false;
  // Toys are compared by sprite, so any place with a wanted picture is right. Clearing isFindToy
  // ends the loop at the first match, even when one toy fills several target pictures.
  for (size_t k = 0; k < 4 && isFindToy; ++k) {
    if (k < imageToyToFind.size() && imageToyToFind[k] && imageToyToFind[k]->sprite == spriteToyButton->sprite) {
      isWin = true;
      isFindToy = false;
    }
  }
  Judge();
  StartCoroutine(NextTurnAfterResult());

  // Made ready again for the next pick, together with the target counter that ShuffleImageToy
  // uses.
  isFindToy = true;
  indexFindToy = 0;
  if (ui::Showing(objArrowShowToy)) ui::Hide(objArrowShowToy);
}

void PlayerGC::Judge() {
  if (isWin) {
    score += kPointsPerHit;
    ui::Show(objFloatText);
    SetText(textScoreGame, std::to_string(score));
    // From the prize score on this sound is left out, as CheckReward plays the victory sound when
    // it pays.
    if (score < kPrizeScore) SoundManager::PlaySfx(clipWin, 0.8f);
    ui::SetPref(keys::arrowShowToy, 1);
    CheckReward();
  } else {
    // A wrong pick takes the whole score away, which also brings back the easy turns with four
    // different targets.
    score = 0;
    SetText(textScoreGame, std::to_string(score));
    // Stays on until NextTurnAfterResult switches it off.
    if (scriptShake) scriptShake->SetEnabled(true);
    SoundManager::PlaySfx(clipLose, 0.5f);
    if (auto* sound = SoundManager::Instance.get(); sound && sound->musicAudio) sound->musicAudio->Play();
  }
}

void PlayerGC::CheckReward() {
  if (score < kPrizeScore || !isGetCoin) return;
  // Cleared before anything is paid, so further correct picks above the prize score do not pay
  // again.
  isGetCoin = false;
  auto* sound = SoundManager::Instance.get();
  if (sound) sound->PauseMusic(true);
  SetText(textCoinGame, std::to_string(kPrizeCoins));
  if (sound) sound->Victory();
  // Adds the prize without wrapping round, so a very large balance stays at the limit instead of
  // turning negative.
  GlobalValue::SavedCoins(ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), kPrizeCoins));
  StartCoroutine(WinDialogAfterDelay());
  if (ww::platform().isAndroid())
    ww::LogAnalyticsEvent("coin_from_memory_game", "status", "2500 coin from memory game");
  ui::SetPref(keys::miniGameMemoryDone, 1);
  ui::SetPref(keys::finishMiniGameMemory, 1);
  // The main menu keeps the game locked until this moment.
  ww::prefs().SetString(keys::miniGameMemoryDate,
                        std::to_string(ww::platform().NowTicks() + kCooldownMinutes * kTicksPerMinute));
}

// The pictures change only after the result delay, so the player sees the outcome against the row
// that was picked from.
ww::Routine PlayerGC::NextTurnAfterResult() {
  co_await ww::WaitForSeconds(kResultSeconds);
  if (scriptShake && scriptShake->enabled()) scriptShake->SetEnabled(false);
  if (ui::Showing(objFloatText)) ui::Hide(objFloatText);
  SetUpMemorising();
  ShuffleImageToy();
}

ww::Routine PlayerGC::WinDialogAfterDelay() {
  co_await ww::WaitForSeconds(kDialogDelaySeconds);
  ShowDialogWin(true);
}

// Passing false starts the game again by loading the current scene; true ends the visit with the
// dialog.
void PlayerGC::ShowDialogWin(bool isShow) {
  if (!isShow) {
    LoadScene(ww::scenes().activeSceneName());
    return;
  }
  // Stops the pending next turn and the memorising timers, which could otherwise cover the toys
  // behind the dialog.
  StopAllCoroutines();
  ui::Hide(objGameUI);
  ui::Hide(objTutorialUI);
  if (auto* sound = SoundManager::Instance.get()) sound->PauseMusic(true);
  ui::Show(objDialog);
  ui::Show(objToyShow);
  ui::Hide(objToyHide);
}

// Opens or closes the pause screen, going by whether it is showing now. A time scale of 0 also
// holds the countdown, because its fill grows with deltaTime.
void PlayerGC::Pause() {
  if (DialogShowing()) return;
  auto* sound = SoundManager::Instance.get();
  if (sound) sound->NotEnoughCoinSound();
  if (ui::Showing(objPause)) {
    ww::Time::setTimeScale(1);
    if (sound) sound->PauseMusic(false);
    ui::Hide(objPause);
  } else {
    ww::Time::setTimeScale(0);
    if (sound) sound->PauseMusic(true);
    ui::Show(objPause);
  }
}

void PlayerGC::LoadScene(std::string name) {
  // The first accepted request wins and later taps are ignored. An unknown scene name returns
  // before loading_ is set, so a valid request can still follow.
  if (loading_ || !ww::scenes().HasScene(name)) return;
  loading_ = true;
  ui::Show(Loading);
  // Leaving from the pause screen must not hand a frozen clock to the next scene.
  ww::Time::setTimeScale(1);
  ww::scenes().LoadSceneAsync(name);
}

void PlayerGC::RefreshSoundIcons() {
  if (soundImage) soundImage->sprite = GlobalValue::isSound() ? soundImageOn : soundImageOff;
  if (musicImage) musicImage->sprite = GlobalValue::isMusic() ? musicImageOn : musicImageOff;
}

void PlayerGC::TurnSound() {
  // The saved setting is switched first, because the icons and the volume below are read back from
  // it.
  GlobalValue::isSound(!GlobalValue::isSound());
  RefreshSoundIcons();
  const float v = GlobalValue::isSound() ? 1.0f : 0.0f;
  SoundManager::SoundVolume(v);
  SoundManager::SoundVolumeFire(v);
}

void PlayerGC::TurnMusic() {
  GlobalValue::isMusic(!GlobalValue::isMusic());
  RefreshSoundIcons();
  auto* sound = SoundManager::Instance.get();
  // Music comes back at the sound manager's own volume, or at 0.5 when the scene has no manager.
  SoundManager::MusicVolume(GlobalValue::isMusic() ? (sound ? sound->musicEnemyVolume : 0.5f) : 0.0f);
}

WW_COMPONENT(PlayerGC) {
  t.Field("imageTimeTutorial", &PlayerGC::imageTimeTutorial)
      .Field("isStartGameToFind", &PlayerGC::isStartGameToFind)
      .Field("objTutorial1", &PlayerGC::objTutorial1)
      .Field("objTutorial2", &PlayerGC::objTutorial2)
      .Field("objToyHide", &PlayerGC::objToyHide)
      .Field("objToyShow", &PlayerGC::objToyShow)
      .Field("spritesToy", &PlayerGC::spritesToy)
      .Field("ImagesToy", &PlayerGC::ImagesToy)
      .Field("imageToyToFind", &PlayerGC::imageToyToFind)
      .Field("score", &PlayerGC::score)
      .Field("textScoreGame", &PlayerGC::textScoreGame)
      .Field("isGetCoin", &PlayerGC::isGetCoin)
      .Field("textCoinGame", &PlayerGC::textCoinGame)
      .Field("isFindToy", &PlayerGC::isFindToy)
      .Field("indexFindToy", &PlayerGC::indexFindToy)
      .Field("objArrowShowToy", &PlayerGC::objArrowShowToy)
      .Field("arrowPos", &PlayerGC::arrowPos)
      .Field("showArrow", &PlayerGC::showArrow)
      .Field("clipWin", &PlayerGC::clipWin)
      .Field("clipLose", &PlayerGC::clipLose)
      .Field("isWin", &PlayerGC::isWin)
      .Field("scriptShake", &PlayerGC::scriptShake)
      .Field("objPause", &PlayerGC::objPause)
      .Field("objFloatText", &PlayerGC::objFloatText)
      .Field("objGameUI", &PlayerGC::objGameUI)
      .Field("objTutorialUI", &PlayerGC::objTutorialUI)
      .Field("objDialog", &PlayerGC::objDialog)
      .Field("animToy", &PlayerGC::animToy)
      .Field("isInit", &PlayerGC::isInit)
      .Field("soundImage", &PlayerGC::soundImage)
      .Field("musicImage", &PlayerGC::musicImage)
      .Field("soundImageOn", &PlayerGC::soundImageOn)
      .Field("soundImageOff", &PlayerGC::soundImageOff)
      .Field("musicImageOn", &PlayerGC::musicImageOn)
      .Field("musicImageOff", &PlayerGC::musicImageOff)
      .Field("Loading", &PlayerGC::Loading)
      .Op("SelectedToy", &PlayerGC::SelectedToyAt)
      .Op("Pause", &PlayerGC::Pause)
      .Op("TurnSound", &PlayerGC::TurnSound)
      .Op("TurnMusic", &PlayerGC::TurnMusic)
      .Op("ShowDialogWin", &PlayerGC::ShowDialogWin)
      .Op("LoadScene", &PlayerGC::LoadScene)
      .Op("ShuffleImageToy", &PlayerGC::ShuffleImageToy);
}

// Pops the toy row in while its animator plays "Open" (interface art has no bones).
class ToyRowOpenLook : public ww::Component {
 public:
  ww::Ref<ww::Animator> animator;
  float startScale = 0.85f;
  void Update() override {
    // Any state other than "Open" gives a scale of 1, so the row cannot stay shrunk if the
    // animation is cut short. With the default start of 0.85, the row is at 0.925 halfway through.
    float s = 1;
    if (animator && animator->enabled() && animator->IsInState("Open"))
      s = ww::mathf::Lerp(startScale, 1.0f, animator->normalizedTime());
    transform().setLocalScale({s, s, 1});
  }
};

WW_COMPONENT(ToyRowOpenLook) {
  t.Field("animator", &ToyRowOpenLook::animator).Field("startScale", &ToyRowOpenLook::startScale);
}

}  // namespace wallward
