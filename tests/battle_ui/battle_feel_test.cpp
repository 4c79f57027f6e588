// How a real battle reads to the player: damage numbers that stay few per enemy,
// boosters that show when they are ready and say why a tap did nothing.
#include <algorithm>
#include <charconv>

#include "arsenal/archer_manager.h"
#include "battle_ui/booster_look.h"
#include "battle_ui/boss_banner.h"
#include "battle_ui/floating_number_motion.h"
#include "battle_ui_fixture.h"
#include "core/pref_keys.h"
#include "enemies/smart_enemy_grounded.h"
#include "platform/skeleton_figure.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"
#include "waves/level_enemy_manager.h"

namespace battle_ui_test {

namespace {
// The text is a copy taken when the numbers are gathered; motion points into the scene and is good
// only until the next step may change it.
struct Number {
  wallward::FloatingNumberMotion* motion;
  std::string text;
};
}  // namespace

class BattleFeel : public BattleUi {
 protected:
  // Matches by the motion's owner and not by position, so numbers of enemies standing close
  // together are not mixed up. Inactive ones are left out.
  std::vector<Number> NumbersAbout(const ww::GameObject* enemy) {
    std::vector<Number> out;
    for (auto* m : engine.world().FindObjectsOfType<wallward::FloatingNumberMotion>())
      if (m->gameObject()->activeInHierarchy() && m->owner() == enemy)
        out.push_back({m, m->gameObject()->GetComponent<wallward::FloatingText>()->floatingText->text});
    return out;
  }
  // Returns null while no enemy is active with health left, so callers step and ask again.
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
  // 1200 frames, or 20 seconds at 60 frames a second.
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Step();
    for (auto* e : engine.world().FindObjectsOfType<wallward::SmartEnemyGrounded>()) {
      auto numbers = NumbersAbout(e->gameObject());
      // Counts an enemy once for each frame in which it shows a number, not once per hit: one
      // number on screen for 31 frames is enough for the check below.
      if (!numbers.empty()) ++struck;
      // Two limits hold in every frame: four numbers in all, of which at most three are not making
      // room.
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
  // Lets older numbers run out for up to 60 frames, so that the strikes below start a sum of their
  // own.
  for (int i = 0; i < 60 && !NumbersAbout(e->gameObject()).empty(); ++i) Step();
  e->health = e->currentHealth = 1000000;  // it outlives the strikes
  for (int i = 0; i < 10; ++i) {
    // Ten strikes of 7 make 70 in all, one per frame.
    e->TakeDamage(7, {0, 0}, ww::Vec2(e->transform().position()), nullptr, wallward::BODYPART::NONE, nullptr);
    Step();
  }
  auto numbers = NumbersAbout(e->gameObject());
  ASSERT_FALSE(numbers.empty());
  float biggest = 0;
  for (auto& n : numbers) {
    float v = 0;
    // Text that does not start with a number leaves v at 0, so it cannot become the biggest.
    std::from_chars(n.text.data(), n.text.data() + n.text.size(), v);
    biggest = std::max(biggest, v);
  }
  EXPECT_LE(numbers.size(), 2u);
  // If the 70 is split over two numbers, the larger one holds at least 70 / 2 = 35, which is five
  // strikes of 7.
  EXPECT_GE(biggest, 35) << "at least the hits within one adding-up window are one number";
}

TEST_F(BattleFeel, AReadyBoosterGlowsAndAFillingOneDoesNot) {
  SetPref(wallward::keys::GameMode100Idle, 1);
  LoadAndStart();
  const char* boosters[] = {"BoosterBomb", "BoosterShield", "BoosterSlow", "BoosterDamage", "BoosterArcher"};
  int framesReady = 0, framesFilling = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Step();
    for (const char* b : boosters) {
      ww::GameObject* go = engine.world().FindByPath("[UI] Battle Interface/UI/" + std::string(b));
      ASSERT_NE(go, nullptr) << b;
      // Boosters hidden in this battle neither glow nor fill, so they are not counted.
      if (!go->activeInHierarchy()) continue;
      auto* look = go->GetComponent<wallward::BoosterLook>();
      ASSERT_NE(look, nullptr) << b;
      const float fill = look->gauge->fillAmount;
      // The equality checks both directions: a full gauge must glow, and one at 0.99 must not.
      ASSERT_EQ(look->glow->gameObject()->activeInHierarchy(), fill >= 1) << b << " at " << fill << ", frame " << frame;
      (fill >= 1 ? framesReady : framesFilling)++;
    }
  }
  // Both counters must have moved, or the comparison above would have been tried in one state
  // only. They count one per visible booster and frame.
  EXPECT_GT(framesReady, 0);
  EXPECT_GT(framesFilling, 0);
}

TEST_F(BattleFeel, ATapOnABoosterThatCannotFireSaysWhy) {
  SetPref(wallward::keys::SpecialDamageUse, 1);  // the damage booster's button comes with the purchase
  Run("load 12");
  RunFor(1.2);
  // The refusals below rest on this: with no enemy present, even a full booster cannot fire.
  ASSERT_FALSE(Archers().EnemyPresent()) << "the first enemy is still on its way";
  // Presses and releases the pointer at the middle of the booster, with a step between them so
  // that they fall in separate frames. The tap has to arrive although the button is not
  // interactable.
  auto tap = [&](const char* booster) {
    ww::GameObject* go = engine.world().FindByPath("[UI] Battle Interface/UI/" + std::string(booster));
    const ww::Vec2 c = go->GetComponent<ww::RectTransform>()->screenRect().center();
    Run("pointer down " + std::to_string(c.x) + " " + std::to_string(c.y));
    Step();
    Run("pointer up " + std::to_string(c.x) + " " + std::to_string(c.y));
    Step();
    return go->GetComponent<wallward::BoosterLook>();
  };
  struct Case {
    const char* booster;
    float fill;
    const char* says;
  };
  // In the first row both reasons apply, a gauge at 0.4 and no enemy; charging is the one
  // reported. The enemy is named only once the gauge is full.
  const Case cases[] = {
      {"BoosterDamage", 0.4f, "Still charging"},
      {"BoosterDamage", 1.f, "No enemy in reach"},
      {"BoosterBomb", 1.f, "No enemy in reach"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.booster) + " at " + std::to_string(c.fill));
    auto* look = engine.world()
                     .FindByPath("[UI] Battle Interface/UI/" + std::string(c.booster))
                     ->GetComponent<wallward::BoosterLook>();
    look->gauge->fillAmount = c.fill;
    // The gauge is written by hand, and this step lets the booster act on it before its button is
    // checked.
    Step();
    EXPECT_FALSE(Interactable("UI/" + std::string(c.booster)));
    tap(c.booster);
    ASSERT_TRUE(look->hintShowing());
    EXPECT_TRUE(look->hint->gameObject()->activeInHierarchy());
    EXPECT_EQ(look->hint->text, c.says);
    RunFor(look->hintTime + 0.1);
    EXPECT_FALSE(look->hint->gameObject()->activeInHierarchy()) << "the text is short-lived";
  }
  // A tap that a booster takes says nothing.
  auto* bomb = engine.world().FindByPath("[UI] Battle Interface/UI/BoosterBomb")->GetComponent<wallward::BoosterLook>();
  bomb->gauge->fillAmount = 1;
  // Forced on, because with no enemy a step turns the button off even at full gauge, as the last
  // row showed. So no step may come between this line and the tap.
  bomb->button->interactable = true;
  tap("BoosterBomb");
  EXPECT_FALSE(bomb->hintShowing());
}

TEST_F(BattleFeel, ABossIsAnnouncedAsItComesOutAndIsClearlyBigger) {
  SetPref(wallward::keys::GameMode100Idle, 1);
  // Kept in line with the level loaded on the next line.
  wallward::GlobalValue::levelPlaying = 10;
  Run("load 10");
  auto* banner = engine.world().FindByPath("[UI] Battle Interface/UI")->GetComponent<wallward::BossBanner>();
  ASSERT_NE(banner, nullptr);
  const ww::GameObject* boss = nullptr;
  float tallestOther = 0;
  // Waits up to 120 seconds of battle, 7200 frames, and stops in the frame where the boss is first
  // seen.
  for (int frame = 0; frame < 60 * 120 && !boss; ++frame) {
    Step();
    auto* spawner = wallward::LevelEnemyManager::Instance.get();
    ASSERT_NE(spawner, nullptr);
    for (auto& e : spawner->listEnemySpawned) {
      // The list can hold entries whose enemy is gone; they are skipped.
      if (!e) continue;
      // A boss is told by the marker in its object name. For the others the highest hip seen so
      // far is kept, as a measure of size to compare the boss with.
      if (e->name.find("[BOSS]") != std::string::npos) {
        boss = e.get();
      } else if (auto* f = e->GetComponent<ww::SkeletonFigure>()) {
        tallestOther = std::max(tallestOther, f->bones[size_t(f->FindBone("hip"))].position.y);
      }
    }
    if (!boss) {
      ASSERT_FALSE(banner->showing()) << "announced without a boss, frame " << frame;
    }
  }
  ASSERT_NE(boss, nullptr) << "level 10 has its boss";
  // One more frame, so that the banner can react to the boss just found.
  Step();
  EXPECT_TRUE(banner->showing());
  EXPECT_TRUE(Active("UI/BossBanner"));
  EXPECT_EQ(TextOf("UI/BossBanner/Title"), "A BOSS APPROACHES!");
  EXPECT_EQ(banner->announced(), 1);
  auto* f = boss->GetComponent<ww::SkeletonFigure>();
  ASSERT_NE(f, nullptr);
  // For example, if the tallest other hip was at 0.5, the boss's must be at 0.7 or higher.
  EXPECT_GE(f->bones[size_t(f->FindBone("hip"))].position.y, 1.4f * tallestOther) << "the boss stands out";
  RunFor(banner->showTime + 0.2);
  EXPECT_FALSE(Active("UI/BossBanner")) << "the banner goes again";
  EXPECT_EQ(banner->announced(), 1) << "once per boss";
}

}  // namespace battle_ui_test
