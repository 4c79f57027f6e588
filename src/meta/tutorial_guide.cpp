/*
 * Runs a guided battle as a fixed sequence of steps. Awake overrides the global level, the battle
 * keys and, if needed, the arrow boosts before play; Start lengthens the waves and opens the first
 * step. Update then shows the overlay, places the hand and polls StepDone each frame, and Begin
 * moves on when a step is finished or the game has ended. OnDestroy puts back the level and boost
 * counts that Awake saved, so Awake must have run first.
 */
#include "meta/tutorial_guide.h"

#include <cmath>

#include "arsenal/arrow_rain_btn.h"
#include "battle_ui/menu_manager.h"
#include "core/battle_kind_keys.h"
#include "core/global_value.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

namespace {
void Show(const ww::Ref<ww::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
bool Showing(const ww::Ref<ww::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

std::string TutorialGuide::LineOf(Step s, bool pt) {
  switch (s) {
    case Step::Booster:
      return pt ? "SEU CANHÃO ESTÁ CARREGADO: TOQUE NELE PARA DISPARAR!" : "YOUR BOMB BOOSTER IS FULL: TAP IT TO FIRE!";
    case Step::ArrowRain: return pt ? "TOQUE NA CHUVA DE FLECHAS!" : "TAP THE ARROW RAIN!";
    case Step::BoostPanel:
      return pt ? "ABRA AS FLECHAS ESPECIAIS E ESCOLHA UMA." : "OPEN THE ARROW BOOSTS AND PICK ONE.";
    case Step::SwipeUp:
      return pt ? "DESLIZE PARA CIMA: TUDO DISPARA SOZINHO." : "SWIPE UP: NOW EVERYTHING FIRES BY ITSELF.";
    case Step::SwipeDown:
      return pt ? "DESLIZE PARA BAIXO PARA ACELERAR A BATALHA." : "SWIPE DOWN TO SPEED THE BATTLE UP.";
    case Step::Done: return pt ? "MUITO BEM! VOCÊ ESTÁ PRONTO." : "WELL DONE! YOU ARE READY.";
  }
  return "";
}

void TutorialGuide::Awake() {
  // Before the battle reads its level and kind: world 1's enemies, partial automatic
  // play so that boosters wait for a tap, and no special battle left over.
  previousLevel_ = GlobalValue::levelPlaying;
  GlobalValue::levelPlaying = 1;
  ResetBattleKindKeys(ww::prefs());
  WritePartialIdleKeys(ww::prefs());
  // The counts are saved before the gift below. A player who arrives with no boosts gets one
  // double arrow, but savedBoosts_[0] holds 0 and OnDestroy writes that 0 back.
  savedBoosts_[0] = GlobalValue::ItemDoubleArrow();
  savedBoosts_[1] = GlobalValue::ItemTripleArrow();
  savedBoosts_[2] = GlobalValue::ItemPoison();
  savedBoosts_[3] = GlobalValue::ItemFreeze();
  // The tutorial hands out one arrow boost for its step.
  if (ArrowBoosts() == 0) GlobalValue::ItemDoubleArrow(1);
  Show(endPanel, false);
}

void TutorialGuide::Start() {
  if (auto* spawner = LevelEnemyManager::Instance.get()) {
    // A copy, because inserting a vector's own range into itself would use iterators that the
    // growth invalidates. With rounds = 4 the loop appends three copies to the one already there.
    const auto once = spawner->EnemyWaves;
    for (int i = 1; i < rounds; ++i) spawner->EnemyWaves.insert(spawner->EnemyWaves.end(), once.begin(), once.end());
    // The total has to be counted again, since the list of waves has just grown.
    spawner->totalEnemy = LevelEnemyManager::CountEnemies(spawner->EnemyWaves);
  }
  Begin(Step::Booster);
}

void TutorialGuide::OnDestroy() {
  GlobalValue::levelPlaying = previousLevel_;
  // The tutorial costs nothing: the arrow boosts used in it come back.
  GlobalValue::ItemDoubleArrow(savedBoosts_[0]);
  GlobalValue::ItemTripleArrow(savedBoosts_[1]);
  GlobalValue::ItemPoison(savedBoosts_[2]);
  GlobalValue::ItemFreeze(savedBoosts_[3]);
}

// The sum covers all four kinds, so using whichever boost the player likes completes the
// BoostPanel step.
int TutorialGuide::ArrowBoosts() const {
  return GlobalValue::ItemDoubleArrow() + GlobalValue::ItemTripleArrow() + GlobalValue::ItemPoison() +
         GlobalValue::ItemFreeze();
}

// Resets what StepDone remembers about a step. The boost count is taken on entry, so a boost spent
// during an earlier step does not complete BoostPanel. For Done it swaps the overlay for the end
// panel, and Update's early return keeps it that way.
void TutorialGuide::Begin(Step s) {
  step_ = s;
  sawReady_ = false;
  boostsAtStart_ = ArrowBoosts();
  if (line) line->text = LineOf(s, ww::platform().isPortuguese());
  if (s == Step::Done) {
    Show(endPanel, true);
    Show(linePanel, false);
    if (hand) hand->gameObject()->SetActive(false);
  }
}

// Polled once per frame by Update, and not a pure query: it refills the booster and hides the
// battle's hints as steps complete. A booster or arrow rain reference that is not set counts as
// done, so the guide cannot get stuck on it.
bool TutorialGuide::StepDone() {
  switch (step_) {
    case Step::Booster: {
      // The guide keeps the bomb booster ready until the player fires it.
      if (!boosterGauge) return true;
      // The first poll only fills the gauge. From the second on, a gauge below 1 means the charge
      // was used; without this flag a gauge that starts empty would pass at once.
      if (!sawReady_) {
        boosterGauge->fillAmount = 1;
        ww::prefs().SetInt(keys::BigBallCanExplode, 1);
        sawReady_ = true;
        return false;
      }
      if (boosterGauge->fillAmount >= 1) ww::prefs().SetInt(keys::BigBallCanExplode, 1);
      return boosterGauge->fillAmount < 1;
    }
    case Step::ArrowRain: {
      auto* rain = arrowRain.get();
      if (!rain) return true;
      // The button must be seen ready once before "not ready" counts as a tap; otherwise a rain
      // still recharging when the step begins would complete it.
      if (rain->IsReady()) sawReady_ = true;
      return sawReady_ && !rain->IsReady();
    }
    case Step::BoostPanel: {
      // With a single gifted boost, the snapshot is 1 and the step ends when the sum falls to 0.
      if (ArrowBoosts() < boostsAtStart_) {
        Show(hintBoost, false);
        return true;
      }
      return false;
    }
    case Step::SwipeUp:
      if (ww::prefs().GetInt(keys::GameMode100Idle, 0) != 1) return false;
      Show(hintPartialAuto, false);
      return true;
    // Normal speed, 1.0, stays below this limit.
    case Step::SwipeDown: return ww::Time::timeScale() > 1.2f;
    case Step::Done: return false;
  }
  return false;
}

void TutorialGuide::PlaceHand() {
  auto* h = hand.get();
  if (!h) return;
  // Stays null for the swipe steps, which leads to the drawn swipe below.
  const ww::GameObject* target = nullptr;
  switch (step_) {
    case Step::Booster: target = boosterButton.get(); break;
    case Step::ArrowRain: target = arrowRain ? arrowRain->gameObject() : nullptr; break;
    // The hand moves to the first card while the panel is open and returns to the button if the
    // player closes it again.
    case Step::BoostPanel: target = Showing(boostItems) ? boostFirstItem.get() : boostButton.get(); break;
    default: break;
  }
  // Unscaled time keeps the hand's pace steady when the battle is paused or sped up.
  const float t = ww::Time::unscaledTime();
  ww::Canvas* canvas = h->canvas();
  // The hand's picture points down at a control and draws the swipe's direction.
  if (auto* picture = h->gameObject()->GetComponent<ww::Image>())
    picture->sprite = step_ == Step::SwipeUp ? handUp : handDown;
  h->pivot = step_ == Step::SwipeUp ? ww::Vec2{0.55f, 1.0f} : ww::Vec2{0.55f, 0.0f};
  if (target) {
    auto* rt = target->GetComponent<ww::RectTransform>();
    if (!rt) return;
    // The fingertip just above the control, bobbing.
    const ww::Rect r = rt->screenRect();
    // For a control 100 high the bob runs from 0 to 15, so the hand moves between 10 below r.max.y
    // and 5 above it.
    const float bob = r.size().y * 0.15f * std::abs(std::sin(t * 4.0f));
    h->SetScreenPosition({r.center().x, r.max.y - r.size().y * 0.1f + bob});
  } else if (canvas && (step_ == Step::SwipeUp || step_ == Step::SwipeDown)) {
    // A hand that draws the swipe over the battlefield, once a second.
    const float k = std::fmod(t, 1.0f);
    const ww::Vec2 size = canvas->size();
    // As k goes from 0 to 1, the hand climbs from 30% to 65% of the canvas height, or comes down
    // the same stretch.
    const float y = step_ == Step::SwipeUp ? 0.3f + 0.35f * k : 0.65f - 0.35f * k;
    h->SetScreenPosition(canvas->CanvasToScreenPoint({size.x * 0.5f, size.y * y}));
  }
}

void TutorialGuide::Update() {
  // However the battle ends, it changes no progress: it is not a level of the map.
  ww::prefs().SetInt(keys::isLevelHistoryMode, 0);
  if (step_ == Step::Done) return;
  // A battle that ends early skips the remaining steps.
  if (ww::prefs().GetInt(keys::isGameEnd, 0) == 1) {
    Begin(Step::Done);
    return;
  }
  Show(linePanel, true);
  if (hand) hand->gameObject()->SetActive(true);
  PlaceHand();
  // Relies on the enum being declared in playing order. Done has already returned above, so the
  // cast cannot run past the last value.
  if (StepDone()) Begin(Step(int(step_) + 1));
}

void TutorialGuide::BackToMenu() {
  // A second press while the scene is loading must not start another load.
  if (leaving_) return;
  leaving_ = true;
  if (auto* menu = MenuManager::Instance.get()) menu->LoadHomeMenuScene();
  else ww::scenes().LoadSceneAsync("Menu");
}

WW_COMPONENT(TutorialGuide) {
  t.Field("boosterButton", &TutorialGuide::boosterButton)
      .Field("boosterGauge", &TutorialGuide::boosterGauge)
      .Field("arrowRain", &TutorialGuide::arrowRain)
      .Field("boostButton", &TutorialGuide::boostButton)
      .Field("boostItems", &TutorialGuide::boostItems)
      .Field("boostFirstItem", &TutorialGuide::boostFirstItem)
      .Field("hintPartialAuto", &TutorialGuide::hintPartialAuto)
      .Field("hintBoost", &TutorialGuide::hintBoost)
      .Field("hand", &TutorialGuide::hand)
      .Field("line", &TutorialGuide::line)
      .Field("linePanel", &TutorialGuide::linePanel)
      .Field("endPanel", &TutorialGuide::endPanel)
      .Field("rounds", &TutorialGuide::rounds)
      .Field("handUp", &TutorialGuide::handUp)
      .Field("handDown", &TutorialGuide::handDown)
      .Op("BackToMenu", &TutorialGuide::BackToMenu);
}

}  // namespace wallward
