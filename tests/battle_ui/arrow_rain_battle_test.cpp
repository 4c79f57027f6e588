// The arrow rain in a real battle, pressed on the interface as a player would.
#include "battle_ui_fixture.h"
#include "core/pref_keys.h"
#include "platform/particle_system.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

namespace battle_ui_test {

TEST_F(BattleUi, TheArrowRainButtonChargesThenRainsDamageOnTheEnemies) {
  SetPref(wallward::keys::GameMode100Idle, 1);
  Run("load 22");
  const std::string button = "UI/ArrowRainButton";
  RunFor(3);
  EXPECT_FALSE(Interactable(button));
  TryClick(button);  // charging: the tap does nothing
  ww::ParticleSystem* falling =
      engine.world().FindByPath("ArrowRain/FallingArrows")->GetComponent<ww::ParticleSystem>();
  EXPECT_FALSE(falling->emissionEnabled);

  RunFor(7);
  ASSERT_TRUE(Interactable(button));
  Click(button);
  RunFor(4);
  EXPECT_TRUE(falling->emissionEnabled);
  EXPECT_GT(falling->particleCount(), 20);
  EXPECT_FALSE(Interactable(button));
  // The rain's own damage (25 a body, 75 a head) shows over the enemies it strikes.
  bool struck = false;
  for (auto* t : engine.world().FindObjectsOfType<wallward::FloatingText>()) {
    const std::string& s = t->floatingText->text;
    struck = struck || s == "25" || s == "75";
  }
  EXPECT_TRUE(struck);
}

}  // namespace battle_ui_test
