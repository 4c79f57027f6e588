#include "battle_ui/ui_ui.h"

#include <algorithm>
#include <cstdio>

#include "battle_ui/ui_show.h"
#include "core/game_manager.h"
#include "core/global_value.h"
#include "platform/reflection.h"
#include "platform/time.h"

namespace wallward {

std::string ui::GeneralNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", double(v));
  return buf;
}

void UI_UI::Awake() {
  if (imageFillLife && !spriteFillLife.empty()) imageFillLife->sprite = spriteFillLife;
  healthValue = 1;
  enemyWaveValue = 0;
  if (healthSlider) healthSlider->SetValueWithoutNotify(1);
  if (enemyWavePercentSlider) enemyWavePercentSlider->SetValueWithoutNotify(0);
  // Special modes keep the title their scene gives them.
  const bool special = ui::Pref(keys::isDiscoveredLevel1) != 0 || ui::Pref(keys::isDiscoveredLevel2) != 0 ||
                       ui::Pref(keys::GameModeChallenge) != 0 || ui::Pref(keys::isPlayEpicGameMode) != 0 ||
                       ui::Pref(keys::isPlayLegendaryGameMode) != 0;
  if (!special && levelName) levelName->text = "LEVEl " + std::to_string(GlobalValue::levelPlaying);
}

void UI_UI::Update() {
  // The factor is clamped, so a long frame lands on the target instead of passing it.
  const float k = std::min(1.0f, lerpSpeed * ww::Time::deltaTime());
  if (healthSlider) healthSlider->SetValueWithoutNotify(healthSlider->value + (healthValue - healthSlider->value) * k);
  if (enemyWavePercentSlider)
    enemyWavePercentSlider->SetValueWithoutNotify(enemyWavePercentSlider->value +
                                                  (enemyWaveValue - enemyWavePercentSlider->value) * k);
  if (ui::Pref(keys::isMinigameDodge) != 1 && pointTxt)
    if (auto* gm = GameManager::Instance.get()) pointTxt->text = std::to_string(gm->CoinBattle);
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
  healthValue = maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0.0f;
  if (health)
    health->text = ui::GeneralNumber(currentHealth) + "/" + ui::GeneralNumber(maxHealth) + "(" +
                   std::to_string(ui::Pref(keys::lifeStealX)) + "X)";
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
