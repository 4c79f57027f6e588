// How a real battle reads to the player: damage numbers that stay few per enemy,
// boosters that show when they are ready and say why a tap did nothing.
#include <algorithm>
#include <charconv>

#include "battle_ui/floating_number_motion.h"
#include "battle_ui_fixture.h"
#include "core/pref_keys.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

namespace battle_ui_test {

namespace {
struct Number {
  wallward::FloatingNumberMotion* motion;
  std::string text;
};
}  // namespace

class BattleFeel : public BattleUi {
 protected:
  std::vector<Number> NumbersAbout(const ww::GameObject* enemy) {
    std::vector<Number> out;
    for (auto* m : engine.world().FindObjectsOfType<wallward::FloatingNumberMotion>())
      if (m->gameObject()->activeInHierarchy() && m->owner() == enemy)
        out.push_back({m, m->gameObject()->GetComponent<wallward::FloatingText>()->floatingText->text});
    return out;
  }
  wallward::SmartEnemyGrounded* FirstLivingEnemy() {
    for (auto* e : engine.world().FindObjectsOfType<wallward::SmartEnemyGrounded>())
      if (e->gameObject()->activeInHierarchy() && e->currentHealth > 0) return e;
    return nullptr;
  }
};

TEST_F(BattleFeel, DamageNumbersStayAFewPerEnemyAndHitsInQuickSuccessionAddUp) {
  SetPref(wallward::keys::GameMode100Idle, 1);
  Run("load 12");
  // The archers and boosters play by themselves: no enemy ever has more than three
  // steady numbers and one making room over it.
  int struck = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Step();
    for (auto* e : engine.world().FindObjectsOfType<wallward::SmartEnemyGrounded>()) {
      auto numbers = NumbersAbout(e->gameObject());
      if (!numbers.empty()) ++struck;
      ASSERT_LE(numbers.size(), 4u) << e->gameObject()->name << " frame " << frame;
      ASSERT_LE(std::count_if(numbers.begin(), numbers.end(), [](const Number& n) { return !n.motion->makingRoom(); }),
                3)
          << e->gameObject()->name << " frame " << frame;
    }
  }
  EXPECT_GT(struck, 30) << "the archers hit something";

  // Ten hits a frame apart on one enemy, as a volley would land, read as one sum.
  wallward::SmartEnemyGrounded* e = nullptr;
  for (int i = 0; i < 600 && !(e = FirstLivingEnemy()); ++i) Step();
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < 60 && !NumbersAbout(e->gameObject()).empty(); ++i) Step();
  e->health = e->currentHealth = 1000000;  // it outlives the strikes
  for (int i = 0; i < 10; ++i) {
    e->TakeDamage(7, {0, 0}, ww::Vec2(e->transform().position()), nullptr, wallward::BODYPART::NONE, nullptr);
    Step();
  }
  auto numbers = NumbersAbout(e->gameObject());
  ASSERT_FALSE(numbers.empty());
  float biggest = 0;
  for (auto& n : numbers) {
    float v = 0;
    std::from_chars(n.text.data(), n.text.data() + n.text.size(), v);
    biggest = std::max(biggest, v);
  }
  EXPECT_LE(numbers.size(), 2u);
  EXPECT_GE(biggest, 35) << "at least the hits within one adding-up window are one number";
}

}  // namespace battle_ui_test
