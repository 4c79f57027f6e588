#pragma once
// The archer command of a battle: decides at the start which archers, cannons and
// weapons take part and what the level means for coins and modes, gives the shooting
// beats, reads the swipes on the battlefield (play mode, game speed), passes the end
// poses to the archers and records the level's completion at a victory.
#include <string>
#include <vector>

#include "core/battle_contracts.h"
#include "core/combat.h"
#include "core/game_state.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"

namespace ww {
class Animator;
class Input;
}  // namespace ww

namespace wallward {

class Player_Archer;
class Player_Cannon;
struct LevelRules;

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

  int defaultArchers = 2;
  int defaultCannon = 0;
  ARCHER_FIRE_ARROWS numberArrow = ARCHER_FIRE_ARROWS::ONE;
  ARCHER_ABILITY ability = ARCHER_ABILITY::NONE;
  std::vector<ww::Ref<Player_Archer>> archers;
  std::string switchAbilitySound;
  std::string switchArrowSound;
  bool shootingRandom = false;
  // Booster gauges and specials: used by the booster code.
  ww::Ref<ww::Animator> animBoosterSkill;
  ww::Ref<ww::GameObject> imageBoosterSkill;
  bool isPlaySpecialBosterSkill = true;
  bool isPlaySpecialBosterShield = true;
  bool isPlaySpecialBosterSlow = true;
  bool isPlaySpecialBosterDamage = true;
  bool isPlaySpecialBosterArcher = true;
  ww::Ref<ww::GameObject> objBigBallCannon;
  std::string nameLevel;
  ww::Ref<ww::GameObject> objSpecialFire;
  ww::Ref<ww::GameObject> objSpecialShield;
  ww::Ref<ww::Animator> animBoosterShield;
  ww::Ref<ww::GameObject> imageBoosterShield;
  ww::Ref<ww::GameObject> objShiedlEffect;
  ww::Ref<ww::GameObject> objSpecialSlow;
  ww::Ref<ww::Animator> animBoosterSlow;
  ww::Ref<ww::GameObject> imageBoosterSlow;
  ww::Ref<ww::GameObject> objSlowlEffect;
  ww::Ref<ww::GameObject> objSpecialDamage;
  ww::Ref<ww::Animator> animBoosterDamage;
  ww::Ref<ww::GameObject> imageBoosterDamage;
  ww::Ref<ww::GameObject> objDamagelEffect;
  ww::Ref<ww::Animator> animBoosterArcher;
  ww::Ref<ww::GameObject> imageBoosterArcher;
  bool isCanLoadBooster = false;
  std::vector<ww::Ref<Player_Cannon>> cannons;
  std::vector<ww::Ref<Player_Cannon>> weapons;
  bool isGameMode100Idle = false;
  bool is50Idle = false;
  bool isUseBoostShield = true;
  bool isUseBoostSlow = true;
  bool isUseBoostDamage = true;
  bool isUseBoostArcher = false;
  int currentLevel = 0;
  ww::Ref<ww::GameObject> objPoisonCloud;
  ww::Ref<ww::GameObject> objGunFire;
  ww::Ref<ww::GameObject> objGunEletric;
  bool UseBoostAutomatic = true;
  ww::Ref<ww::GameObject> objImageSlow;
  ww::Ref<ww::GameObject> objImageShield;
  ww::Ref<ww::GameObject> objImageTpm;
  ww::Ref<ww::GameObject> objButtonBoost;
  ww::Ref<ww::GameObject> objButtonLife;
  ww::Ref<ww::GameObject> objWeapons;
  ww::Ref<ww::GameObject> objCannons;
  ShootingBeat beat;
  float cooldownRate = 0.2f;
  SwipeGesture swipe;
  SwipeWarning swipeWarning;
  ww::RoutineHandle myWaitToBoosterShield;
  ww::RoutineHandle myWaitToBoosterSlow;
  ww::RoutineHandle myWaitToBoosterDamage;
  ww::RoutineHandle myWaitToBoosterArcher;
  bool isOtherEffectBoosterSlow = false;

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

  void MyVictoryAnimArchers() override;
  bool Is50Idle() const override { return is50Idle; }
  void MyFailAnimArchers();

  void IPlay() override {}
  void ISuccess() override;
  void IPause() override {}
  void IUnPause() override {}
  void IGameOver() override;

  // The start-of-battle sequence: rosters, the level's coin and mode flags.
  void StartBattle();
  void SetInitEpicMode();
  void SetLevelFlags(const LevelRules& rules);
  // What a victory records: completions, tutorials, gifts, analytics.
  void RecordVictory();

  // The enemy-present signal: the first archer tracks a living target.
  bool EnemyPresent() const;

  // ==================== booster section (archer_manager_boosters.cpp) ====================
  // Gauges, their timers, the bought specials and the legendary item selection.

  // The battle menu's booster buttons (objects carrying a ww::Button). The menu sets
  // them when it is created; an unset one skips its button steps, and with none set
  // the command behaves as if there were no menu.
  struct BoosterButtons {
    ww::Ref<ww::GameObject> buttonSpecialBoostBomb;
    ww::Ref<ww::GameObject> buttonSpecialBoostShield;
    ww::Ref<ww::GameObject> buttonSpecialBoostStun;
    ww::Ref<ww::GameObject> buttonSpecialBoostDamage;
    ww::Ref<ww::GameObject> buttonSpecialBoostArcher;
    bool any() const;
  };
  static inline BoosterButtons boosterButtons;

  void FillSpecialBoosters(float value, bool isAutomatic, bool isAutomaticBoostArcher);
  // One gauge: `image` is the gauge's picture (a ww::Image on it holds the fill),
  // `anim` its ready animation. `fill` false only refreshes the button and the use.
  void BoosterSkillFill(bool fill, ww::GameObject* image, ww::Animator* anim, float value, bool isBooster,
                        bool isAutomatic, bool isAutomaticBoostArcher);
  void UseBoosterSkill();
  void UseBoosterShield();
  void UseBoosterSlow();
  void UseBoosterDamage();
  void UseBoosterArcher();
  ww::Routine WaitToBoosterShield(float time);
  ww::Routine WaitToBoosterSlow(float time);
  ww::Routine WaitToBoosterDamage(float time);
  ww::Routine WaitToBoosterArcher(float time);
  void UpdateBoosterTimers();
  // Start of the battle: the bought specials, the menu's buttons, the dodge round's fire.
  void LoadBoughtSpecials();
  void SetupBoosterButtons();
  void StartDodgeFire();
  // Legendary levels: which items the chosen budget brings into the battle.
  void EnableItemsToLegendaryMode(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp, bool isPoisonCloud,
                                  bool isGunFire, bool isGunEletric, bool isWeapons, bool isCannon);
  void DisableItemsToLegendaryMode(bool isBoost, bool isLife, bool isSlow, bool isShield, bool isTmp,
                                   bool isPoisonCloud, bool isGunFire, bool isGunEletric, bool isWeapons,
                                   bool isCannon);
  void DisabelIniToLegendaryMode();
  void EnableItem(bool isEnable, ww::GameObject* objItem);
  void DsableItems(bool isDisable, ww::GameObject* objItem);
  // Fill of a gauge picture (0 when it has none).
  static float GaugeFill(const ww::GameObject* image);
  // ==================== end of booster section ====================

 private:
  void SetupArcherRoster();
  void SetupCannonRoster();
  void SetupWeapons();
  void SetupPlayMode();
  void SetWeaponActive(size_t index, bool on);
};

}  // namespace wallward
