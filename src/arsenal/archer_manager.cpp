/*
 * Runs the archers' side of a battle frame by frame: timed shots, booster gauges and the swipes
 * that change mode or speed. Update first lets one archer shoot on the normal beat, then, in an
 * automatic mode, lets the weapons and cannons shoot and fills the gauges, then runs the booster
 * timers and last reads the swipe. Battle state is shared through stored preferences such as
 * isGameEnd and through the global time scale, so most steps test both before acting. A mode swipe
 * changes the mode fields and the preferences together, and the next frame's automatic beat works
 * with the new values.
 */
#include "arsenal/archer_manager.h"

#include <algorithm>

#include "arsenal/battle_links.h"
#include "arsenal/player_archer.h"
#include "arsenal/player_cannon.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// A missing key reads as 0, which the tests below take as not ended, not blocked and so on.
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }

// Accepts null, and is false too when a parent object is switched off.
bool Active(const ww::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
}  // namespace

void ArcherManager::Awake() {
  // Published under the class and under the interface, so callers that know only IArcherCommand
  // reach the same object.
  Instance = this;
  IArcherCommand::Instance = this;
}

void ArcherManager::OnDestroy() {
  // Cleared only while it still points here; if another command has taken the place since, that
  // one stays published.
  if (Instance.get() == this) Instance = nullptr;
  if (IArcherCommand::Instance.get() == this) IArcherCommand::Instance = nullptr;
}

void ArcherManager::Start() { StartBattle(); }

// ---------------------------------------------------------------- battle set-up

void ArcherManager::StartBattle() {
  // Set again although Awake did so: if another command woke in between, the one that starts its
  // battle takes over.
  Instance = this;
  IArcherCommand::Instance = this;
  modes.StartBattle(*this);
}

// ---------------------------------------------------------------- controls

void ArcherManager::SetNumberArrow(ARCHER_FIRE_ARROWS n) {
  // Read by ShootNormal at the next shot; arrows already in flight are not changed from here.
  numberArrow = n;
  SoundManager::PlaySfx(switchArrowSound);
}

void ArcherManager::SetAbility(ARCHER_ABILITY a) {
  ability = a;
  SoundManager::PlaySfx(switchAbilitySound);
}

bool ArcherManager::EnemyPresent() const {
  // Only the first archer in the list is asked, and an empty list or a destroyed first archer
  // counts as no enemy. Booster uses and swipes depend on this answer, so the order of the list
  // matters.
  if (archers.empty()) return false;
  const Player_Archer* first = archers[0].get();
  return first && first->ThereIsEnemy;
}

// ---------------------------------------------------------------- beats

void ArcherManager::Update() {
  // Both values are taken before any shot, and the booster timers below go by them.
  const bool ended = Pref(keys::isGameEnd) != 0;
  const float scale = ww::Time::timeScale();
  MyMainShootNormal();
  // The first argument lets skill, shield, slow and damage use themselves, and a mode swipe turns
  // it on and off. The second is fixed to true, so the archer booster may run by itself in both
  // automatic modes.
  if (modes.AnyAuto()) MyMainShootAuto(boosters.useAutomatically, true);
  if (!ended && scale >= 1) boosters.UpdateTimers(*this);
  // isGameEnd is read afresh, so a battle that ended during the steps above takes no swipe in the
  // same frame.
  if (scale >= 1 && Pref(keys::isGameEnd) == 0) DetectSwipeToChangeMode();
  // Outside the conditions on purpose: it has to run while time stands still, when the swipe
  // itself is not read.
  swipe.LockWhileStopped();
}

void ArcherManager::MyMainShootNormal() {
  const float now = ww::Time::time();
  // Needs full speed or faster, so archers do not shoot in slowed play, though the automatic beat
  // goes on there.
  if (beat.NormalDue(now) && Pref(keys::isGameEnd) == 0 && Pref(keys::IsPlayNoAttack) == 0 &&
      ww::Time::timeScale() >= 1) {
    ShootNormal();
    // The beat counts as used even if no archer was ready, so the next try waits for the next
    // beat.
    beat.lastTimeShootNormal = now;
  }
}

// One archer shoots per beat: the first in list order that is available and active. Later ones get
// their turn while the earlier ones are not available.
void ArcherManager::ShootNormal() {
  for (auto& ref : archers) {
    Player_Archer* a = ref.get();
    if (a && a->isAvailable && Active(a)) {
      a->Shoot(beat.forceShootManually, beat.shootManuallyPoint, numberArrow, ability);
      return;
    }
  }
}

void ArcherManager::ShootAutoWeapons() {
  for (auto& ref : weapons) {
    Player_Cannon* w = ref.get();
    if (w && w->isAvailable && Active(w)) {
      // Always passes false, a zero point, one arrow and no ability, so the player's manual aim
      // and chosen arrows do not reach the weapons.
      w->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
      return;
    }
  }
}

// Same search as for the weapons but over its own list, so one weapon and one cannon can both
// shoot on the same beat.
void ArcherManager::ShootAutoCannon() {
  for (auto& ref : cannons) {
    Player_Cannon* c = ref.get();
    if (c && c->isAvailable && Active(c)) {
      c->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
      return;
    }
  }
}

void ArcherManager::MyMainShootAuto(bool isAutomatic, bool isAutomaticBoostArcher) {
  const float now = ww::Time::time();
  // Any time scale above 0 is enough, and IsPlayNoAttack is not asked. In slowed play the gauges
  // therefore still fill, while the boosters refuse to be used until the scale is 1 again.
  if (!(beat.AutoDue(now) && Pref(keys::isGameEnd) == 0 && ww::Time::timeScale() > 0)) return;
  ShootAutoWeapons();
  ShootAutoCannon();
  // Stored before Fill, so the beat is already counted when a full gauge uses itself.
  beat.lastTimeShootAuto = now;
  // A rate of 0.2 or more gives 1; the 0.1 set by UseArcher gives 1.8, which fills each gauge 1.8
  // times as fast until EndArcher restores the rate.
  if (modes.AnyAuto())
    boosters.Fill(*this, boosters.cooldownRate >= 0.2f ? 1.0f : 1.8f, isAutomatic, isAutomaticBoostArcher);
}

// ---------------------------------------------------------------- swipes

int SwipeGesture::Read(const ww::Input& in) {
  // A new press lifts the lock and sets a new starting point, so each swipe is measured from its
  // own press.
  if (in.GetMouseButtonDown()) {
    lockSwipeGesture = false;
    firstClickPos = in.mousePosition();
  }
  // The result is non-zero only in the frame of the release, so one swipe switches at most once. A
  // locked release is ignored.
  if (lockSwipeGesture || !in.GetMouseButtonUp()) return 0;
  secondClickPos = in.mousePosition();
  currentSwipe = secondClickPos - firstClickPos;
  // A plain tap moves less than this and is not taken as a swipe.
  if (currentSwipe.Length() < minSwipeLength) return 0;
  currentSwipe = currentSwipe.Normalized();
  const float x = currentSwipe.x, y = currentSwipe.y;
  // After scaling to length 1, x reaches 0.5 at 30 degrees from the vertical. A swipe of (30, 100)
  // gives x of about 0.29 and counts; (60, 100) gives about 0.51 and is dropped as sideways.
  const bool sideways = x <= -0.5f || x >= 0.5f;
  if (sideways) return 0;
  return y > 0 ? 1 : y < 0 ? -1 : 0;
}

void SwipeGesture::LockWhileStopped() {
  // A press made before the pause is thereby forgotten: letting go after play resumes changes
  // nothing until there is a new press.
  if (!lockSwipeGesture && ww::Time::timeScale() == 0) lockSwipeGesture = true;
}

void SwipeWarning::Start(ww::Component& host) {
  // True means a new warning may start. Further refused swipes are dropped while one is running,
  // so they neither restart nor lengthen it.
  if (!isWaitToSwipeWarning) return;
  isWaitToSwipeWarning = false;
  if (myWaitToSwipeWarning) host.StopCoroutine(myWaitToSwipeWarning);
  myWaitToSwipeWarning = host.StartCoroutine(Wait(1.0f));
}

ww::Routine SwipeWarning::Wait(float time) {
  // The preference is 1 while the warning runs and 2 once its time is over.
  Set(keys::isSwipeWarning, 1);
  co_await ww::WaitForSeconds(time);
  Set(keys::isSwipeWarning, 2);
  // Set last, after the wait, so the next warning cannot overlap this one.
  isWaitToSwipeWarning = true;
}

void ArcherManager::DetectSwipeToChangeMode() {
  // Update calls this only at a time scale of 1 or more and before the end of the battle.
  const int direction = swipe.Read(ww::input());
  if (direction > 0) {
    // Any of these blocks the switch and shows the warning instead. With no block but neither mode
    // on, the swipe does nothing.
    if (!EnemyPresent() || Pref(keys::isMinigameDodge) != 0 || Pref(keys::isSwitchLevel) != 0 ||
        Pref(keys::isPlayEpicGameMode) != 0) {
      swipeWarning.Start(*this);
    } else if (modes.fullAuto) {
      // The two preferences mirror fullAuto and partialAuto and must change with them, so that
      // exactly one of each pair is on.
      Set(keys::GameMode25Idle, 1);
      Set(keys::GameMode100Idle, 0);
      // Goes with fullAuto: from the next automatic beat only the archer booster uses itself, and
      // the others wait for their buttons.
      boosters.useAutomatically = false;
      modes.fullAuto = false;
      modes.partialAuto = true;
      links::FadeShowHide(0, 0.5f);
    } else if (modes.partialAuto) {
      Set(keys::GameMode100Idle, 1);
      Set(keys::GameMode25Idle, 0);
      boosters.useAutomatically = true;
      modes.fullAuto = true;
      modes.partialAuto = false;
      links::FadeShowHide(0, 0.5f);
    }
  } else if (direction < 0) {
    // The speed swipe has the same blocks as the mode swipe, and isPremiumLevel as well.
    if (!EnemyPresent() || Pref(keys::isMinigameDodge) != 0 || Pref(keys::isSwitchLevel) != 0 ||
        Pref(keys::isPremiumLevel) != 0 || Pref(keys::isPlayEpicGameMode) != 0) {
      swipeWarning.Start(*this);
    } else if (ww::Time::timeScale() == 1) {
      // One downward swipe speeds play up from exactly 1 and the next brings it back to 1. With
      // timeSpeedScale at 2, for example, the scale goes 1, 2, 1.
      ww::Time::setTimeScale(GlobalValue::timeSpeedScale);
      // Set to 1 in both directions, so it tells that the speed changed, not which way.
      Set(keys::isChangeSpeed, 1);
    } else if (ww::Time::timeScale() > 1) {
      ww::Time::setTimeScale(1);
      Set(keys::isChangeSpeed, 1);
    }
  }
}

// ---------------------------------------------------------------- end of battle

void ArcherManager::IGameOver() { MyFailAnimArchers(); }

void ArcherManager::ISuccess() {
  // A dodge round ends without the victory animation and without being recorded.
  if (Pref(keys::isMinigameDodge) != 0) return;
  MyVictoryAnimArchers();
  modes.RecordVictory();
}

// Registers the fields and operations under text names. Those names are separate from the members:
// renaming a member needs only its pointer changed here, while the text should stay as it is, odd
// spellings such as objShiedlEffect included, for whatever looks it up.
WW_COMPONENT(ArcherManager) {
  // Three forms are used: a plain member pointer, a pair of pointers for a field one object
  // deeper, and FieldAt with a function returning a reference where the field lies deeper still,
  // as in boosters.skill.image. RequiredInScene applies to the field named just before it, so keep
  // the two together when moving entries.
  t.Field("defaultArchers", &ArcherManager::modes, &LevelModes::defaultArchers)
      .Field("defaultCannon", &ArcherManager::modes, &LevelModes::defaultCannon)
      .Field("numberArrow", &ArcherManager::numberArrow)
      .Field("ability", &ArcherManager::ability)
      .Field("archers", &ArcherManager::archers)
      .Field("switchAbilitySound", &ArcherManager::switchAbilitySound)
      .Field("switchArrowSound", &ArcherManager::switchArrowSound)
      .Field("shootingRandom", &ArcherManager::shootingRandom)
      .FieldAt(
          "animBoosterSkill", [](ArcherManager & m) -> auto& { return m.boosters.skill.readyAnim; })
      .FieldAt(
          "imageBoosterSkill", [](ArcherManager & m) -> auto& { return m.boosters.skill.image; })
      .RequiredInScene()
      .FieldAt(
          "isPlaySpecialBosterSkill", [](ArcherManager & m) -> auto& { return m.boosters.skill.usesItself; })
      .FieldAt(
          "isPlaySpecialBosterShield", [](ArcherManager & m) -> auto& { return m.boosters.shield.usesItself; })
      .FieldAt(
          "isPlaySpecialBosterSlow", [](ArcherManager & m) -> auto& { return m.boosters.slow.usesItself; })
      .FieldAt(
          "isPlaySpecialBosterDamage", [](ArcherManager & m) -> auto& { return m.boosters.damage.usesItself; })
      .FieldAt(
          "isPlaySpecialBosterArcher", [](ArcherManager & m) -> auto& { return m.boosters.archer.usesItself; })
      .FieldAt(
          "objBigBallCannon", [](ArcherManager & m) -> auto& { return m.boosters.skill.effect; })
      .RequiredInScene()
      .FieldAt(
          "objSpecialFire", [](ArcherManager & m) -> auto& { return m.boosters.bought.fireWall; })
      .RequiredInScene()
      .FieldAt(
          "objSpecialShield", [](ArcherManager & m) -> auto& { return m.boosters.bought.shieldPanel; })
      .RequiredInScene()
      .FieldAt(
          "animBoosterShield", [](ArcherManager & m) -> auto& { return m.boosters.shield.readyAnim; })
      .FieldAt(
          "imageBoosterShield", [](ArcherManager & m) -> auto& { return m.boosters.shield.image; })
      .RequiredInScene()
      .FieldAt(
          "objShiedlEffect", [](ArcherManager & m) -> auto& { return m.boosters.shield.effect; })
      .RequiredInScene()
      .FieldAt(
          "objSpecialSlow", [](ArcherManager & m) -> auto& { return m.boosters.bought.slowPanel; })
      .RequiredInScene()
      .FieldAt(
          "animBoosterSlow", [](ArcherManager & m) -> auto& { return m.boosters.slow.readyAnim; })
      .FieldAt(
          "imageBoosterSlow", [](ArcherManager & m) -> auto& { return m.boosters.slow.image; })
      .RequiredInScene()
      .FieldAt(
          "objSlowlEffect", [](ArcherManager & m) -> auto& { return m.boosters.slow.effect; })
      .RequiredInScene()
      .FieldAt(
          "objSpecialDamage", [](ArcherManager & m) -> auto& { return m.boosters.bought.damagePanel; })
      .RequiredInScene()
      .FieldAt(
          "animBoosterDamage", [](ArcherManager & m) -> auto& { return m.boosters.damage.readyAnim; })
      .FieldAt(
          "imageBoosterDamage", [](ArcherManager & m) -> auto& { return m.boosters.damage.image; })
      .RequiredInScene()
      .FieldAt(
          "objDamagelEffect", [](ArcherManager & m) -> auto& { return m.boosters.damage.effect; })
      .RequiredInScene()
      .FieldAt(
          "animBoosterArcher", [](ArcherManager & m) -> auto& { return m.boosters.archer.readyAnim; })
      .FieldAt(
          "imageBoosterArcher", [](ArcherManager & m) -> auto& { return m.boosters.archer.image; })
      .RequiredInScene()
      .Field("cannons", &ArcherManager::cannons)
      .Field("weapons", &ArcherManager::weapons)
      .Field("isGameMode100Idle", &ArcherManager::modes, &LevelModes::fullAuto)
      .Field("is50Idle", &ArcherManager::modes, &LevelModes::partialAuto)
      .FieldAt(
          "objPoisonCloud", [](ArcherManager & m) -> auto& { return m.boosters.bought.poisonCloud; })
      .RequiredInScene()
      .FieldAt(
          "objGunFire", [](ArcherManager & m) -> auto& { return m.boosters.bought.fireGun; })
      .RequiredInScene()
      .FieldAt(
          "objGunEletric", [](ArcherManager & m) -> auto& { return m.boosters.bought.lightningGun; })
      .RequiredInScene()
      .Field("UseBoostAutomatic", &ArcherManager::boosters, &ArcherBoosters::useAutomatically)
      .FieldAt(
          "objImageSlow", [](ArcherManager & m) -> auto& { return m.boosters.legendary.slowPanel; })
      .RequiredInScene()
      .FieldAt(
          "objImageShield", [](ArcherManager & m) -> auto& { return m.boosters.legendary.shieldPanel; })
      .RequiredInScene()
      .FieldAt(
          "objImageTpm", [](ArcherManager & m) -> auto& { return m.boosters.legendary.archerPanel; })
      .RequiredInScene()
      .FieldAt(
          "objButtonBoost", [](ArcherManager & m) -> auto& { return m.boosters.legendary.boostButton; })
      .RequiredInScene()
      .FieldAt(
          "objButtonLife", [](ArcherManager & m) -> auto& { return m.boosters.legendary.lifeButton; })
      .RequiredInScene()
      .FieldAt(
          "objWeapons", [](ArcherManager & m) -> auto& { return m.boosters.legendary.weapons; })
      .RequiredInScene()
      .FieldAt(
          "objCannons", [](ArcherManager & m) -> auto& { return m.boosters.legendary.cannons; })
      .RequiredInScene()
      .Field("shootRate", &ArcherManager::beat, &ShootingBeat::shootRate)
      .Field("cooldownRate", &ArcherManager::boosters, &ArcherBoosters::cooldownRate)
      .Field("minSwipeLength", &ArcherManager::swipe, &SwipeGesture::minSwipeLength)
      .Op("SetNumberArrow", &ArcherManager::SetNumberArrow)
      .Op("SetAbility", &ArcherManager::SetAbility)
      .Op("MyVictoryAnimArchers", &ArcherManager::MyVictoryAnimArchers)
      .Op("MyFailAnimArchers", &ArcherManager::MyFailAnimArchers)
      .Op("UseBoosterSkill", &ArcherManager::UseBoosterSkill)
      .Op("UseBoosterShield", &ArcherManager::UseBoosterShield)
      .Op("UseBoosterSlow", &ArcherManager::UseBoosterSlow)
      .Op("UseBoosterDamage", &ArcherManager::UseBoosterDamage)
      .Op("UseBoosterArcher", &ArcherManager::UseBoosterArcher)
      .Op("DisabelIniToLegendaryMode", &ArcherManager::DisabelIniToLegendaryMode);
}

}  // namespace wallward
