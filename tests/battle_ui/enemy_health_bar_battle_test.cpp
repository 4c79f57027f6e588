// Enemy health bars in a real battle: hidden until their enemy is hit, then shown over
// it, never anywhere else, not even for the frame in which they are made.
#include "battle_ui_fixture.h"
#include "core/pref_keys.h"
#include "enemies/health_bar_enemy.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/sprite.h"

namespace battle_ui_test {

TEST_F(BattleUi, EnemyHealthBarsShowOverTheirEnemyOnlyOnceItIsHit) {
  SetPref(wallward::keys::GameMode100Idle, 1);
  Run("load 12");
  int framesShown = 0;
  for (int frame = 0; frame < 60 * 22; ++frame) {
    Step();
    for (auto* bar : engine.world().FindObjectsOfType<wallward::HealthBarEnemyNew>()) {
      if (!bar->barImage || bar->barImage->color.a <= 0) continue;
      ww::GameObject* enemy = bar->target.get();
      ASSERT_NE(enemy, nullptr);
      auto* e = enemy->GetComponent<wallward::SmartEnemyGrounded>();
      EXPECT_LT(e->currentHealth, e->health) << "a bar shows before its enemy was hit, frame " << frame;
      const ww::Vec3 want = enemy->transform().position() + bar->offset;
      EXPECT_NEAR(bar->transform().position().x, want.x, 0.06f) << "frame " << frame;
      EXPECT_NEAR(bar->transform().position().y, want.y, 0.06f) << "frame " << frame;
      ++framesShown;
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(framesShown, 30);  // the archers hit something within the first waves
}

}  // namespace battle_ui_test
