/*
 * Drives the battle's display from two target fractions and the last health numbers.
 * UpdateHealthbar and UpdateEnemyWavePercent only store clamped targets for the sliders, and
 * Update then moves the sliders towards them frame by frame. The health text does not glide: it is
 * rewritten on each health report, and again from Update when the life-steal key no longer matches
 * the number on screen.
 */
#include "battle_ui/ui_ui.h"

#include <algorithm>
#include <cstdio>

#include "battle_ui/ui_show.h"
#include "core/battle_kind_keys.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/platform_info.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

// Up to seven significant digits without trailing zeros: 100 prints as "100", 62.5 as "62.5", and
// 10000000 switches to "1e+07".
std::string ui::GeneralNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return buf;
}

void UI_UI::Awake() {
  if (imageFillLife && !spriteFillLife.empty()) imageFillLife->sprite = spriteFillLife;
  // Targets and sliders start at the same values, so the first Update has no gap to close and
  // nothing slides when the battle opens.
  healthValue = 1;
  enemyWaveValue = 0;
  if (healthSlider) healthSlider->SetValueWithoutNotify(1);
  if (enemyWavePercentSlider) enemyWavePercentSlider->SetValueWithoutNotify(0);
  if (levelName) levelName->text = BattleTitle(GlobalValue::levelPlaying, ww::platform().isPortuguese());
}

std::string UI_UI::BattleTitle(int level, bool pt) {
  auto numbered = [](const char* en, const char* ptText, bool p, int n) {
    return std::string(p ? ptText : en) + " " + std::to_string(n);
  };
  switch (KindOfLevel(level)) {
    case BattleKind::Epic:
      // The special battle is tested before the numbering, which would otherwise call it EPIC 6.
      // Regular numbers advance every second level: 503 gives (503 - 501) / 2 + 1 = 2.
      if (level == 511) return pt ? "ÉPICO ESPECIAL" : "EPIC SPECIAL";
      return numbered("EPIC", "ÉPICO", pt, (level - 501) / 2 + 1);
    case BattleKind::Legendary:
      if (level == 521) return pt ? "LENDÁRIO ESPECIAL" : "LEGENDARY SPECIAL";
      return numbered("LEGENDARY", "LENDÁRIO", pt, (level - 513) / 2 + 1);
    case BattleKind::Discovered1: return numbered("HIDDEN LEVEL", "NÍVEL OCULTO", pt, 1);
    case BattleKind::Discovered2: return numbered("HIDDEN LEVEL", "NÍVEL OCULTO", pt, 2);
    case BattleKind::Challenge: return numbered("CHALLENGE", "DESAFIO", pt, (level - 705) / 2 + 1);
    case BattleKind::HiddenChallenge: return pt ? "DESAFIO OCULTO" : "HIDDEN CHALLENGE";
    case BattleKind::Premium: return pt ? "NÍVEL PREMIUM" : "PREMIUM LEVEL";
    case BattleKind::Switch: return pt ? "NÍVEL DO INTERRUPTOR" : "SWITCH LEVEL";
    case BattleKind::Dodge: return pt ? "MINIJOGO" : "MINI-GAME";
    case BattleKind::Story:
    case BattleKind::Other: break;
  }
  return numbered("LEVEL", "NÍVEL", pt, level);
}

void UI_UI::Update() {
  // The factor is clamped, so a long frame lands on the target instead of passing it.
  const float k = std::min(1.0f, lerpSpeed * ww::Time::deltaTime());
  // Each frame closes the share k of the remaining gap. With lerpSpeed 1, a frame of 0.02 s and a
  // target of 0.5, a slider at 1 moves to 0.99.
  if (healthSlider) healthSlider->SetValueWithoutNotify(healthSlider->value + (healthValue - healthSlider->value) * k);
  if (enemyWavePercentSlider)
    enemyWavePercentSlider->SetValueWithoutNotify(enemyWavePercentSlider->value +
                                                  (enemyWaveValue - enemyWavePercentSlider->value) * k);
  // Waits for the first health report, since the stored numbers are still 0 before it.
  if (healthDrawn_ && ui::Pref(keys::lifeStealX) != shownLifeSteal_) DrawHealthText();
  if (ui::Pref(keys::isMinigameDodge) != 1 && pointTxt)
    if (auto* gm = GameManager::Instance.get()) pointTxt->text = std::to_string(gm->CoinBattle);
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
  // A maximum of 0 or less empties the bar instead of dividing by it. Only the bar is clamped: 120
  // of 100 fills it, while the text reads 120/100.
  healthValue = maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0.0f;
  shownHealth_ = currentHealth;
  shownMaxHealth_ = maxHealth;
  healthDrawn_ = true;
  DrawHealthText();
}

void UI_UI::DrawHealthText() {
  // Remembered even without a text widget, so the comparison in Update settles instead of asking
  // for a redraw every frame.
  shownLifeSteal_ = ui::Pref(keys::lifeStealX);
  if (health)
    health->text = ui::GeneralNumber(shownHealth_) + "/" + ui::GeneralNumber(shownMaxHealth_) + "(" +
                   std::to_string(shownLifeSteal_) + "X)";
}

void UI_UI::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
  enemyWaveValue = maxValue > 0 ? std::clamp(currentSpawn / maxValue, 0.0f, 1.0f) : 0.0f;
}

WW_COMPONENT(UI_UI) {
  t.Field("healthSlider", &UI_UI::healthSlider)
      .Field("health", &UI_UI::health)
      .Field("enemyWavePercentSlider", &UI_UI::enemyWavePercentSlider)
      .Field("healthValue", &UI_UI::healthValue)
      .Field("enemyWaveValue", &UI_UI::enemyWaveValue)
      .Field("lerpSpeed", &UI_UI::lerpSpeed)
      .Field("pointTxt", &UI_UI::pointTxt)
      .Field("levelName", &UI_UI::levelName)
      .Field("imageFillLife", &UI_UI::imageFillLife)
      .Field("spriteFillLife", &UI_UI::spriteFillLife);
}

}  // namespace wallward
