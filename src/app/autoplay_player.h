#pragma once
// The autoplay runner's player: what a reasonable player does during a battle, done
// through the game's own operations. It opens the battle when a scene has no battle menu
// to do it, picks arrow boosts when a crowd comes, and in the partial automatic mode taps
// the booster buttons the situation calls for (see autoplay_booster_policy.h). In the full
// automatic mode the game fires the boosters itself.
// Each kind of battle asks for its own play: in an epic battle the player leads the army
// against the wall and helps its defenders with nothing; a legendary battle begins with
// the items bought for its points; on the switch level the player presses the switch
// while it shows the archers' side; the dodge round waits for its info dialog to close.
#include "platform/engine_service.h"

namespace ww {
class Component;
class Engine;
}  // namespace ww

namespace wallward {

struct BattleView;
struct BoosterChoice;
struct BoosterPolicy;

enum class AutoMode { Full, Partial };

class AutoplayPlayer : public ww::EngineService {
 public:
  AutoplayPlayer(ww::Engine& engine, AutoMode mode) : engine_(engine), mode_(mode) {}
  const char* serviceName() const override { return "autoplay-player"; }
  void OnAfterUpdate() override;
  void OnSceneChanged() override;

  // Enemies alive at once from which a boost is worth its stock.
  int crowdForBoost = 4;
  // The player looks at the battle this often (game seconds).
  float thinkInterval = 0.2f;
  int boostsUsed() const { return boostsUsed_; }
  int boosterTaps() const { return boosterTaps_; }
  bool startedBattle() const { return startedBattle_; }
  int switchPresses() const { return switchPresses_; }
  bool boughtLegendaryItems() const { return legendaryBought_; }
  // The mode chosen for the story map; other battles open in their own mode.
  AutoMode preferredMode() const { return mode_; }

 private:
  void UseArrowBoosts(int enemiesAlive);
  void TapFullBoosters(const BoosterChoice& choice);
  void BuyLegendaryItems();
  void ChooseEpicArmy();
  void PressSwitch(int enemiesAlive);
  void CloseDodgeInfo();
  // What the player sees: enemies, those at the wall or attacking it, a boss, wall health.
  static BattleView LookAtBattle(const BoosterPolicy& policy);
  // Calls an operation of a component by its registered name; false when it has none.
  static bool Call(ww::Component* c, const char* operation);

  ww::Engine& engine_;
  AutoMode mode_;
  double sceneStart_ = 0;
  double nextThink_ = 0;
  int boostsUsed_ = 0;
  int boosterTaps_ = 0;
  bool startedBattle_ = false;
  bool legendaryBought_ = false;
  bool epicChosen_ = false;
  bool dodgeInfoClosed_ = false;
  int switchPresses_ = 0;
};

}  // namespace wallward
