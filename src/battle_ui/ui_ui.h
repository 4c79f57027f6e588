#pragma once
// The battle's heads-up display: the fortress health bar and its text, the share of
// the level's enemies that have appeared, the coins earned in this battle and the
// level title.
#include <string>

#include "platform/component.h"
#include "platform/object_ref.h"
#include "platform/ui_widgets.h"

namespace wallward {

class UI_UI : public ww::Component {
 public:
  ww::Ref<ww::Slider> healthSlider;
  ww::Ref<ww::Text> health;
  ww::Ref<ww::Slider> enemyWavePercentSlider;
  float healthValue = 1;
  float enemyWaveValue = 0;
  float lerpSpeed = 1;
  ww::Ref<ww::Text> pointTxt;
  ww::Ref<ww::Text> levelName;
  ww::Ref<ww::Image> imageFillLife;
  std::string spriteFillLife;

  void Awake() override;
  void Update() override;

  void UpdateHealthbar(float currentHealth, float maxHealth);
  void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

  // The title of a battle: "LEVEL 12" on the map, each other kind its own ("EPIC 2",
  // "CHALLENGE 3", ...), in English or Portuguese.
  static std::string BattleTitle(int level, bool portuguese);

 private:
  void DrawHealthText();
  // What the health text shows, so it can be redrawn when the life-steal factor changes
  // after the fortress first drew it (the battle's set-up writes it later).
  float shownHealth_ = 0, shownMaxHealth_ = 0;
  int shownLifeSteal_ = 0;
  bool healthDrawn_ = false;
};

}  // namespace wallward
