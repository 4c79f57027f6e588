#include "arsenal/archer_manager.h"

#include <algorithm>
#include <charconv>

#include "arsenal/battle_links.h"
#include "arsenal/player_archer.h"
#include "arsenal/player_cannon.h"
#include "core/global_value.h"
#include "core/pref_keys.h"
#include "platform/analytics.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Pref(const char* key) { return ww::prefs().GetInt(key, 0); }
void Set(const char* key, int v) { ww::prefs().SetInt(key, v); }

bool Active(const ww::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Scene names are level numbers; any other name reads as level 0.
int LevelOf(const std::string& name) {
  int v = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  return (ec == std::errc() && p == name.data() + name.size()) ? v : 0;
}

bool AnyOf(int L, std::initializer_list<int> levels) { return std::find(levels.begin(), levels.end(), L) != levels.end(); }
}  // namespace

void ArcherManager::Awake() {
  Instance = this;
  IArcherCommand::Instance = this;
}

void ArcherManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
  if (IArcherCommand::Instance.get() == this) IArcherCommand::Instance = nullptr;
}

void ArcherManager::Start() { StartBattle(); }

// ---------------------------------------------------------------- battle set-up

void ArcherManager::StartBattle() {
  Instance = this;
  IArcherCommand::Instance = this;
  for (const char* k : {keys::isMiniGameWin, keys::maxCoin, keys::useAutoShieldBoost, keys::BigBallCanExplode,
                        keys::GunAndSpecialExplode, keys::isLevel501, keys::isLevel505, keys::isLevel509,
                        keys::isLevel511, keys::isLevel521})
    Set(k, 0);
  for (const char* k : {keys::IsGotGiftCoin2, keys::IsGotGiftCoin3, keys::IsGotGiftCoin4})
    if (!ww::prefs().HasKey(k)) Set(k, 0);

  SetupArcherRoster();
  SetupCannonRoster();

  Set(keys::objSpecialFire, 0);
  nameLevel = ww::scenes().activeSceneName();
  currentLevel = LevelOf(nameLevel);
  const int L = currentLevel;

  if (!AnyOf(L, {4, 701, 705, 707})) LoadBoughtSpecials();

  Set(keys::LessCoin, GlobalValue::LevelPass() >= L ? 1 : 0);

  SetupWeapons();

  Set(keys::maxCoin, L <= 10 ? 300 : L <= 40 ? 400 : L <= 70 ? 500 : 600);
  if (AnyOf(L, {700, 701, 899})) {
    for (size_t i = 0; i < 4; ++i) SetWeaponActive(i, false);
    Set(keys::maxCoin, Pref(keys::PassedDiscoveredLevel1) == 1 ? 1 : 1000);
  }
  if (L == 903) {
    Set(keys::IsEnemyNoAttack, 1);
    Set(keys::IsPlayNoAttack, 1);
    Set(keys::maxCoin, 500);
    for (size_t i = 0; i < 4; ++i) SetWeaponActive(i, false);
  }
  if (L == 703) Set(keys::maxCoin, Pref(keys::PassedDiscoveredLevel2) == 1 ? 1 : 1000);

  SetupPlayMode();
  SetupBoosterButtons();

  for (const char* k : {keys::isDamageBoosterEnabled, keys::isShieldBoosterEnabled, keys::isSlowBoosterEnabled,
                        keys::isGetCoin50})
    Set(k, 0);
  if (L >= 51 && L <= 90) Set(keys::isGetCoin50, 1);
  else if (L >= 91) Set(keys::isGetCoin50, 2);

  if (Pref(keys::isMinigameDodge) == 1) StartDodgeFire();

  Set(keys::isChallengeGame, 0);
  static const char* const kChallenge[] = {keys::Challenge1, keys::Challenge2, keys::Challenge3,
                                           keys::Challenge4, keys::Challenge5, keys::Challenge6};
  for (int k = 0; k < 6; ++k)
    if (L == 705 + 2 * k) {
      Set(keys::maxCoin, Pref(kChallenge[k]) == 1 ? 1 : 1000);
      Set(keys::isChallengeGame, 1);
    }

  Set(keys::isLevelHistoryMode, (L >= 1 && L <= 250) ? 1 : 0);
  if (L == 899) Set(keys::maxCoin, 500);
  if (L == 905) Set(keys::maxCoin, Pref(keys::ChallengeHiddenLevel) == 1 ? 1 : 1000);

  for (const char* k : {keys::isFnishAndGoToNextGame, keys::isFnishAndGoToChallengeMap, keys::isFnishAndGoToEpicMap,
                        keys::isFnishAndGoToLegendaryMap})
    Set(k, 0);

  SetInitEpicMode();

  if (AnyOf(L, {513, 515, 517, 519, 521})) {
    Set(keys::isPlayLegendaryGameMode, 1);
    DisabelIniToLegendaryMode();
    if (L == 521) {
      Set(keys::isLevel521, 1);
      Set(keys::lifeStealX, 4);
    }
  }
}

void ArcherManager::SetInitEpicMode() {
  const int L = currentLevel;
  if (!AnyOf(L, {501, 503, 505, 507, 509, 511})) return;
  Set(keys::isPlayEpicGameMode, 1);
  if (L == 501) Set(keys::isLevel501, 1);
  if (L == 505) Set(keys::isLevel505, 1);
  if (L == 509) Set(keys::isLevel509, 1);
  if (L == 511) {
    Set(keys::lifeStealX, 4);
    Set(keys::isLevel511, 1);
  }
}

void ArcherManager::SetupArcherRoster() {
  const int count = int(archers.size());
  const int n = std::clamp(defaultArchers + GlobalValue::UpgradeArcher(), defaultArchers, std::max(defaultArchers, count));
  const bool everyone = Pref(keys::isMinigameDodge) == 1 || Pref(keys::isDiscoveredLevel1) == 1 ||
                        Pref(keys::isPremiumLevel) == 1 || Pref(keys::isSwitchLevel) == 1;
  for (int i = 0; i < count; ++i)
    if (auto* a = archers[size_t(i)].get()) a->gameObject()->SetActive(everyone || i < n);
}

void ArcherManager::SetupCannonRoster() {
  const int count = int(cannons.size());
  const int m = std::clamp(defaultCannon + GlobalValue::UpgradeCannon(), defaultCannon, std::max(defaultCannon, count));
  for (int i = 0; i < count; ++i)
    if (auto* c = cannons[size_t(i)].get()) c->gameObject()->SetActive(i < m);
}

void ArcherManager::SetWeaponActive(size_t index, bool on) {
  if (index < weapons.size())
    if (auto* w = weapons[index].get()) w->gameObject()->SetActive(on);
}

void ArcherManager::SetupWeapons() {
  const int L = currentLevel, R = GlobalValue::LevelPass();
  if (L > 8 || R >= 9) SetWeaponActive(0, true);
  if (L > 15 || R >= 16) SetWeaponActive(1, true);
  if (L > 22 || R >= 23) SetWeaponActive(2, true);
  if (L > 32 || R >= 33) SetWeaponActive(3, true);
  if (AnyOf(L, {705, 707, 713})) SetWeaponActive(3, false);
  if (AnyOf(L, {700, 701, 899, 903}))
    for (size_t i = 0; i < 4; ++i) SetWeaponActive(i, false);
}

void ArcherManager::SetupPlayMode() {
  if (Pref(keys::GameMode100Idle) == 1) {
    isGameMode100Idle = true;
  } else if (Pref(keys::GameMode25Idle) == 1) {
    is50Idle = true;
    UseBoostAutomatic = false;
  }
}

// ---------------------------------------------------------------- controls

void ArcherManager::SetNumberArrow(ARCHER_FIRE_ARROWS n) {
  numberArrow = n;
  SoundManager::PlaySfx(switchArrowSound);
}

void ArcherManager::SetAbility(ARCHER_ABILITY a) {
  ability = a;
  SoundManager::PlaySfx(switchAbilitySound);
}

bool ArcherManager::EnemyPresent() const {
  if (archers.empty()) return false;
  const Player_Archer* first = archers[0].get();
  return first && first->ThereIsEnemy;
}

// ---------------------------------------------------------------- beats

void ArcherManager::Update() {
  const bool ended = Pref(keys::isGameEnd) != 0;
  const float scale = ww::Time::timeScale();
  MyMainShootNormal();
  if (isGameMode100Idle || is50Idle) MyMainShootAuto(UseBoostAutomatic, true);
  if (!ended && scale >= 1) UpdateBoosterTimers();
  if (scale >= 1 && Pref(keys::isGameEnd) == 0) DetectSwipeToChangeMode();
  if (!lockSwipeGesture && ww::Time::timeScale() == 0) lockSwipeGesture = true;
}

void ArcherManager::MyMainShootNormal() {
  const float now = ww::Time::time();
  if (now > lastTimeShootNormal + shootRate && Pref(keys::isGameEnd) == 0 && Pref(keys::IsPlayNoAttack) == 0 &&
      ww::Time::timeScale() >= 1) {
    ShootNormal();
    lastTimeShootNormal = now;
  }
}

void ArcherManager::ShootNormal() {
  for (auto& ref : archers) {
    Player_Archer* a = ref.get();
    if (a && a->isAvailable && Active(a)) {
      a->Shoot(forceShootManually, shootManuallyPoint, numberArrow, ability);
      return;
    }
  }
}

void ArcherManager::ShootAutoWeapons() {
  for (auto& ref : weapons) {
    Player_Cannon* w = ref.get();
    if (w && w->isAvailable && Active(w)) {
      w->Shoot(false, {0, 0}, ARCHER_FIRE_ARROWS::ONE, ARCHER_ABILITY::NONE);
      return;
    }
  }
}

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
  if (!(now > lastTimeShootAuto + shootRate && Pref(keys::isGameEnd) == 0 && ww::Time::timeScale() > 0)) return;
  ShootAutoWeapons();
  ShootAutoCannon();
  lastTimeShootAuto = now;
  if (isGameMode100Idle || is50Idle) FillSpecialBoosters(cooldownRate >= 0.2f ? 1.0f : 1.8f, isAutomatic, isAutomaticBoostArcher);
}

// ---------------------------------------------------------------- swipes

void ArcherManager::DetectSwipeToChangeMode() {
  ww::Input& in = ww::input();
  if (in.GetMouseButtonDown()) {
    lockSwipeGesture = false;
    firstClickPos = in.mousePosition();
  }
  if (lockSwipeGesture || !in.GetMouseButtonUp()) return;
  secondClickPos = in.mousePosition();
  currentSwipe = secondClickPos - firstClickPos;
  if (currentSwipe.Length() < minSwipeLength) return;
  currentSwipe = currentSwipe.Normalized();
  const float x = currentSwipe.x, y = currentSwipe.y;
  const bool sideways = x <= -0.5f || x >= 0.5f;
  if (sideways) return;

  if (y > 0) {
    if (!EnemyPresent() || Pref(keys::isMinigameDodge) != 0 || Pref(keys::isSwitchLevel) != 0 ||
        Pref(keys::isPlayEpicGameMode) != 0) {
      StartSwipeWarning();
    } else if (isGameMode100Idle) {
      Set(keys::GameMode25Idle, 1);
      Set(keys::GameMode100Idle, 0);
      UseBoostAutomatic = false;
      isGameMode100Idle = false;
      is50Idle = true;
      links::FadeShowHide(0, 0.5f);
    } else if (is50Idle) {
      Set(keys::GameMode100Idle, 1);
      Set(keys::GameMode25Idle, 0);
      UseBoostAutomatic = true;
      isGameMode100Idle = true;
      is50Idle = false;
      links::FadeShowHide(0, 0.5f);
    }
  } else if (y < 0) {
    if (!EnemyPresent() || Pref(keys::isMinigameDodge) != 0 || Pref(keys::isSwitchLevel) != 0 ||
        Pref(keys::isPremiumLevel) != 0 || Pref(keys::isPlayEpicGameMode) != 0) {
      StartSwipeWarning();
    } else if (ww::Time::timeScale() == 1) {
      ww::Time::setTimeScale(GlobalValue::timeSpeedScale);
      Set(keys::isChangeSpeed, 1);
    } else if (ww::Time::timeScale() > 1) {
      ww::Time::setTimeScale(1);
      Set(keys::isChangeSpeed, 1);
    }
  }
}

void ArcherManager::StartSwipeWarning() {
  if (!isWaitToSwipeWarning) return;
  isWaitToSwipeWarning = false;
  if (myWaitToSwipeWarning) StopCoroutine(myWaitToSwipeWarning);
  myWaitToSwipeWarning = StartCoroutine(WaitToSwipeWarning(1.0f));
}

ww::Routine ArcherManager::WaitToSwipeWarning(float time) {
  Set(keys::isSwipeWarning, 1);
  co_await ww::WaitForSeconds(time);
  Set(keys::isSwipeWarning, 2);
  isWaitToSwipeWarning = true;
}

// ---------------------------------------------------------------- end of battle

void ArcherManager::MyVictoryAnimArchers() {
  for (auto& ref : archers)
    if (Player_Archer* a = ref.get(); Active(a)) a->Victory();
}

void ArcherManager::MyFailAnimArchers() {
  for (auto& ref : archers)
    if (Player_Archer* a = ref.get(); Active(a)) a->Fail();
}

void ArcherManager::IGameOver() { MyFailAnimArchers(); }

void ArcherManager::ISuccess() {
  if (Pref(keys::isMinigameDodge) != 0) return;
  MyVictoryAnimArchers();
  RecordVictory();
}

void ArcherManager::RecordVictory() {
  const int L = currentLevel;
  auto once = [](const char* key) {
    if (Pref(key) == 0) Set(key, 1);
  };
  if (L == 61) once(keys::isTutorialChallenge);
  if (L == 95) once(keys::isTutorialEpic);
  if (L == 141) once(keys::isTutorialLegendary);

  auto gift = [L](int level, const char* key, int coins) {
    if (L == level && Pref(key) == 0) {
      Set(key, 1);
      GlobalValue::SavedCoins(GlobalValue::SavedCoins() + coins);
    }
  };
  gift(159, keys::IsGotGiftCoin2, 3000);
  gift(165, keys::IsGotGiftCoin3, 5000);
  gift(169, keys::IsGotGiftCoin4, 3000);

  if (L == 701) {
    Set(keys::PassedDiscoveredLevel1, 1);
    ww::LogAnalyticsEvent("discovered_1_completed", "status", "discovered 1 completed");
  }
  if (L == 703) {
    Set(keys::PassedDiscoveredLevel2, 1);
    ww::LogAnalyticsEvent("discovered_2_completed", "status", "discovered 2 completed");
  }

  struct Completion {
    int level;
    const char* key;
  };
  static const Completion kCompletions[] = {
      {501, keys::Epic1},      {503, keys::Epic2},      {505, keys::Epic3},      {507, keys::Epic4},
      {509, keys::Epic5},      {511, keys::EpicSpecial}, {513, keys::Legendary1}, {515, keys::Legendary2},
      {517, keys::Legendary3}, {519, keys::Legendary4}, {521, keys::LegendarySpecial},
      {705, keys::Challenge1}, {707, keys::Challenge2}, {709, keys::Challenge3}, {711, keys::Challenge4},
      {713, keys::Challenge5}, {715, keys::Challenge6},
  };
  for (const auto& c : kCompletions)
    if (L == c.level) Set(c.key, 1);

  if (L == 899) ww::LogAnalyticsEvent("level_premium_completed", "status", "level premium completed");
  if (L == 903) ww::LogAnalyticsEvent("switch_minigame_completed", "status", "switch minigame");
  if (L == 905) {
    Set(keys::ChallengeHiddenLevel, 1);
    ww::LogAnalyticsEvent("challenge_hidden_completed", "status", "challenge hidden level completed");
  }
}

WW_COMPONENT(ArcherManager) {
  t.Field("defaultArchers", &ArcherManager::defaultArchers)
      .Field("defaultCannon", &ArcherManager::defaultCannon)
      .Field("numberArrow", &ArcherManager::numberArrow)
      .Field("ability", &ArcherManager::ability)
      .Field("archers", &ArcherManager::archers)
      .Field("switchAbilitySound", &ArcherManager::switchAbilitySound)
      .Field("switchArrowSound", &ArcherManager::switchArrowSound)
      .Field("shootingRandom", &ArcherManager::shootingRandom)
      .Field("animBoosterSkill", &ArcherManager::animBoosterSkill)
      .Field("imageBoosterSkill", &ArcherManager::imageBoosterSkill)
      .Field("isPlaySpecialBosterSkill", &ArcherManager::isPlaySpecialBosterSkill)
      .Field("isPlaySpecialBosterShield", &ArcherManager::isPlaySpecialBosterShield)
      .Field("isPlaySpecialBosterSlow", &ArcherManager::isPlaySpecialBosterSlow)
      .Field("isPlaySpecialBosterDamage", &ArcherManager::isPlaySpecialBosterDamage)
      .Field("isPlaySpecialBosterArcher", &ArcherManager::isPlaySpecialBosterArcher)
      .Field("objBigBallCannon", &ArcherManager::objBigBallCannon)
      .Field("objSpecialFire", &ArcherManager::objSpecialFire)
      .Field("objSpecialShield", &ArcherManager::objSpecialShield)
      .Field("animBoosterShield", &ArcherManager::animBoosterShield)
      .Field("imageBoosterShield", &ArcherManager::imageBoosterShield)
      .Field("objShiedlEffect", &ArcherManager::objShiedlEffect)
      .Field("objSpecialSlow", &ArcherManager::objSpecialSlow)
      .Field("animBoosterSlow", &ArcherManager::animBoosterSlow)
      .Field("imageBoosterSlow", &ArcherManager::imageBoosterSlow)
      .Field("objSlowlEffect", &ArcherManager::objSlowlEffect)
      .Field("objSpecialDamage", &ArcherManager::objSpecialDamage)
      .Field("animBoosterDamage", &ArcherManager::animBoosterDamage)
      .Field("imageBoosterDamage", &ArcherManager::imageBoosterDamage)
      .Field("objDamagelEffect", &ArcherManager::objDamagelEffect)
      .Field("animBoosterArcher", &ArcherManager::animBoosterArcher)
      .Field("imageBoosterArcher", &ArcherManager::imageBoosterArcher)
      .Field("cannons", &ArcherManager::cannons)
      .Field("weapons", &ArcherManager::weapons)
      .Field("isGameMode100Idle", &ArcherManager::isGameMode100Idle)
      .Field("is50Idle", &ArcherManager::is50Idle)
      .Field("objPoisonCloud", &ArcherManager::objPoisonCloud)
      .Field("objGunFire", &ArcherManager::objGunFire)
      .Field("objGunEletric", &ArcherManager::objGunEletric)
      .Field("UseBoostAutomatic", &ArcherManager::UseBoostAutomatic)
      .Field("objImageSlow", &ArcherManager::objImageSlow)
      .Field("objImageShield", &ArcherManager::objImageShield)
      .Field("objImageTpm", &ArcherManager::objImageTpm)
      .Field("objButtonBoost", &ArcherManager::objButtonBoost)
      .Field("objButtonLife", &ArcherManager::objButtonLife)
      .Field("objWeapons", &ArcherManager::objWeapons)
      .Field("objCannons", &ArcherManager::objCannons)
      .Field("shootRate", &ArcherManager::shootRate)
      .Field("cooldownRate", &ArcherManager::cooldownRate)
      .Field("minSwipeLength", &ArcherManager::minSwipeLength)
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
