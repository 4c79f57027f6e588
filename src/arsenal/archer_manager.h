#pragma once
// The archer command of a battle: gives the shooting beats and reads the swipes on the
// battlefield (play mode, game speed). Its parts set the battle up from the level
// (LevelModes), run the boosters (ArcherBoosters) and strike the end poses (EndPoses).
#include <string>
#include <vector>

#include "arsenal/archer_boosters.h"
#include "arsenal/end_poses.h"
#include "arsenal/level_modes.h"
#include "core/battle_contracts.h"
#include "core/combat.h"
#include "core/game_state.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Input;
}  // namespace ww

namespace wallward {

class Player_Archer;
class Player_Cannon;

// A vertical swipe over the battlefield, read from a press and its release. A battle stopped
// at time scale 0 locks the gesture until the next press, so a release after a pause is none.
struct SwipeGesture {
  ww::Vec2 firstClickPos;
  ww::Vec2 secondClickPos;
  ww::Vec2 currentSwipe;
  float minSwipeLength = 100;
  bool lockSwipeGesture = false;

  // 1 up, -1 down, 0 none this frame (no release, locked, too short or sideways).
  int Read(const ww::Input& in);
  void LockWhileStopped();
};

// The battle menu's "not here" mark for a swipe the battle refuses: "isSwipeWarning" 1,
// then 2 a second later; refused swipes meanwhile do not restart it.
struct SwipeWarning {
  bool isWaitToSwipeWarning = true;
  ww::RoutineHandle myWaitToSwipeWarning;

  void Start(ww::Component& host);

 private:
  ww::Routine Wait(float time);
};

// The command's shooting beats: the archers' volley and the automatic weapons' and cannons'
// shots, each at most once per `shootRate` seconds of game time.
struct ShootingBeat {
  float shootRate = 0.2f;
  float lastTimeShootNormal = 0;
  float lastTimeShootAuto = 0;
  // A volley aimed at a point rather than at the nearest enemy (unused by the shipped game).
  ww::Vec2 shootManuallyPoint;
  bool forceShootManually = false;
  bool isMyShootPoint = false;
  ww::RoutineHandle MyShootPoint;

  // Whether the next volley or automatic shot is due at `now` (the caller marks it taken).
  bool NormalDue(float now) const { return now > lastTimeShootNormal + shootRate; }
  bool AutoDue(float now) const { return now > lastTimeShootAuto + shootRate; }
};

class ArcherManager : public ww::Component, public IListener, public IArcherCommand {
 public:
  static inline ww::Ref<ArcherManager> Instance;

  ARCHER_FIRE_ARROWS numberArrow = ARCHER_FIRE_ARROWS::ONE;
  ARCHER_ABILITY ability = ARCHER_ABILITY::NONE;
  std::vector<ww::Ref<Player_Archer>> archers;
  std::string switchAbilitySound;
  std::string switchArrowSound;
  bool shootingRandom = false;
  std::vector<ww::Ref<Player_Cannon>> cannons;
  std::vector<ww::Ref<Player_Cannon>> weapons;
  ShootingBeat beat;
  SwipeGesture swipe;
  SwipeWarning swipeWarning;
  // Which troops the level brings, its flags, the automatic mode, what a victory records.
  LevelModes modes;
  // Gauges, their uses and timers, the bought specials and the legendary items.
  ArcherBoosters boosters;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetNumberArrow(ARCHER_FIRE_ARROWS n);
  void SetAbility(ARCHER_ABILITY a);
  ARCHER_ABILITY GetAbility() const { return ability; }

  void ShootNormal();
  void ShootAutoCannon();
  void ShootAutoWeapons();
  void MyMainShootNormal();
  void MyMainShootAuto(bool isAutomatic, bool isAutomaticBoostArcher);

  // Up switches the automatic mode, down the game speed; in battles without them, a warning.
  void DetectSwipeToChangeMode();

  void MyVictoryAnimArchers() override { EndPoses::Victory(archers); }
  bool Is50Idle() const override { return modes.partialAuto; }
  void MyFailAnimArchers() { EndPoses::Fail(archers); }

  void IPlay() override {}
  void ISuccess() override;
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;

  // The start of the battle: the command takes over, then the level sets it up.
  void StartBattle();

  // The enemy-present signal: the first archer tracks a living target.
  bool EnemyPresent() const;

  // The boosters' driver and button operations.
  void UseBoosterSkill() { boosters.UseSkill(*this); }
  void UseBoosterShield() { boosters.UseShield(*this); }
  void UseBoosterSlow() { boosters.UseSlow(*this); }
  void UseBoosterDamage() { boosters.UseDamage(*this); }
  void UseBoosterArcher() { boosters.UseArcher(); }
  void DisabelIniToLegendaryMode() { boosters.HoldBackLegendaryItems(); }
};

}  // namespace wallward
