/*
 * Gives the texts of the preference store names that the compiler can check, as plain character
 * arrays with no logic around them. The groups follow how the values are used: progress, owned
 * items, device settings, the kind of battle, flags of a single battle. Being inline constexpr,
 * the arrays can sit in a header included from many sources and still be one object each. After a
 * text is changed here, a value saved under the old text is no longer found. Level rules hold key
 * names as strings read from JSON, and a misspelling there is not caught by the compiler.
 */
#pragma once
// Every preference key the game reads or writes, in one place. The identifier is the
// key text itself, so a typo in a call site fails to compile instead of silently
// reading a default. Keys are used letter for letter, odd spellings included.
namespace wallward::keys {

// Currency and main-map progress.
inline constexpr char Coins[] = "Coins";
inline constexpr char LevelReached[] = "LevelReached";
// Not a whole key: level 12 is stored under LevelStars12. Build it as a std::string before
// appending the number, because adding an int to the array itself only moves a pointer:
// LevelStarsPrefix + 3 points at "elStars".
inline constexpr char LevelStarsPrefix[] = "LevelStars";  // followed by the level number

// Completion of special levels and mini-games.
inline constexpr char Challenge1[] = "Challenge1";
inline constexpr char Challenge2[] = "Challenge2";
inline constexpr char Challenge3[] = "Challenge3";
inline constexpr char Challenge4[] = "Challenge4";
inline constexpr char Challenge5[] = "Challenge5";
inline constexpr char Challenge6[] = "Challenge6";
// The numbered series differ in length, Challenge 1 to 6, Epic 1 to 5 and Legendary 1 to 4, and
// each has one further key without a number. A loop over a series needs its own upper end and must
// handle that extra key separately.
inline constexpr char ChallengeHiddenLevel[] = "ChallengeHiddenLevel";
inline constexpr char Epic1[] = "Epic1";
inline constexpr char Epic2[] = "Epic2";
inline constexpr char Epic3[] = "Epic3";
inline constexpr char Epic4[] = "Epic4";
inline constexpr char Epic5[] = "Epic5";
inline constexpr char EpicSpecial[] = "EpicSpecial";
inline constexpr char Legendary1[] = "Legendary1";
inline constexpr char Legendary2[] = "Legendary2";
inline constexpr char Legendary3[] = "Legendary3";
inline constexpr char Legendary4[] = "Legendary4";
inline constexpr char LegendarySpecial[] = "LegendarySpecial";
inline constexpr char PassedDiscoveredLevel1[] = "PassedDiscoveredLevel1";
inline constexpr char PassedDiscoveredLevel2[] = "PassedDiscoveredLevel2";
// A different key from miniGameMemoryDone in the device group, as finishMiniGameDodge is from
// miniGameDodgeDone. Writing one of a pair leaves the other as it was, and the compiler cannot
// tell when the wrong one is used.
inline constexpr char finishMiniGameMemory[] = "finishMiniGameMemory";
inline constexpr char finishMiniGameDodge[] = "finishMiniGameDodge";
inline constexpr char removeInterstitialAds[] = "removeInterstitialAds";

// Owned items and upgrades.
inline constexpr char ItemDoubleArrow[] = "ItemDoubleArrow";
inline constexpr char ItemTripleArrow[] = "ItemTripleArrow";
inline constexpr char ItemPoison[] = "ItemPoison";
inline constexpr char ItemFreeze[] = "ItemFreeze";
inline constexpr char UpgradeLongShoot[] = "UpgradeLongShoot";
inline constexpr char LongShootExtra[] = "LongShootExtra";
inline constexpr char UpgradeArcher[] = "UpgradeArcher";
inline constexpr char UpgradeStrongWall[] = "UpgradeStrongWall";
inline constexpr char StrongWallExtra[] = "StrongWallExtra";
inline constexpr char UpgradeCannon[] = "UpgradeCannon";
// From here to LightningSuperWeaponUse the keys come in pairs, one ending in Equipped and one in
// Use. They are stored as two separate values, so code that changes one has to decide what happens
// to the other.
inline constexpr char SpecialFireEquipped[] = "SpecialFireEquipped";
inline constexpr char SpecialFireUse[] = "SpecialFireUse";
inline constexpr char SpecialShieldEquipped[] = "SpecialShieldEquipped";
inline constexpr char SpecialShieldUse[] = "SpecialShieldUse";
inline constexpr char SpecialSlowEquipped[] = "SpecialSlowEquipped";
inline constexpr char SpecialSlowUse[] = "SpecialSlowUse";
inline constexpr char SpecialDamageEquipped[] = "SpecialDamageEquipped";
inline constexpr char SpecialDamageUse[] = "SpecialDamageUse";
inline constexpr char PoisonCloudEquipped[] = "PoisonCloudEquipped";
inline constexpr char PoisonCloudUse[] = "PoisonCloudUse";
inline constexpr char FireSuperWeaponEquipped[] = "FireSuperWeaponEquipped";
inline constexpr char FireSuperWeaponUse[] = "FireSuperWeaponUse";
inline constexpr char LightningSuperWeaponEquipped[] = "LightningSuperWeaponEquipped";
inline constexpr char LightningSuperWeaponUse[] = "LightningSuperWeaponUse";
// The irregular member of this family. The other isIncreases keys form their second name by adding
// Equipped, as isIncreasesBomb does with isIncreasesBombEquipped, but isIncreasesFire goes with
// isIncreasesFirePriceEquipped. A name put together by rule would miss it.
inline constexpr char isIncreasesFirePriceEquipped[] = "isIncreasesFirePriceEquipped";
inline constexpr char isIncreasesFire[] = "isIncreasesFire";
inline constexpr char isIncreasesWeapons[] = "isIncreasesWeapons";
inline constexpr char isIncreasesArchers[] = "isIncreasesArchers";
inline constexpr char isIncreasesBomb[] = "isIncreasesBomb";
inline constexpr char isIncreasesSpecial[] = "isIncreasesSpecial";
inline constexpr char isIncreasesBoostPoison[] = "isIncreasesBoostPoison";
inline constexpr char isIncreasesCannon[] = "isIncreasesCannon";
inline constexpr char isIncreasesLife[] = "isIncreasesLife";
inline constexpr char isIncreasesWeaponsEquipped[] = "isIncreasesWeaponsEquipped";
inline constexpr char isIncreasesArchersEquipped[] = "isIncreasesArchersEquipped";
inline constexpr char isIncreasesBombEquipped[] = "isIncreasesBombEquipped";
inline constexpr char isIncreasesSpecialEquipped[] = "isIncreasesSpecialEquipped";
inline constexpr char isIncreasesBoostPoisonEquipped[] = "isIncreasesBoostPoisonEquipped";
inline constexpr char isIncreasesCannonEquipped[] = "isIncreasesCannonEquipped";
inline constexpr char isIncreasesLifeEquipped[] = "isIncreasesLifeEquipped";

// Settings, cloud flags, tutorials and cooldowns (device only).
inline constexpr char isSound[] = "isSound";
inline constexpr char isMusic[] = "isMusic";
// Some keys begin with a capital Is and others with a small is, like isMusic just above. Copy the
// case exactly wherever a key is written as text, for example in a data file.
inline constexpr char IsLoginAuto[] = "IsLoginAuto";
inline constexpr char IsFirstLoginInTheCloud[] = "IsFirstLoginInTheCloud";
inline constexpr char isTutorialChallenge[] = "isTutorialChallenge";
inline constexpr char isTutorialEpic[] = "isTutorialEpic";
inline constexpr char isTutorialLegendary[] = "isTutorialLegendary";
// Spelled Tutoral here and in the next two keys, unlike the isTutorial keys above. Correcting the
// text would make a new key, and a tutorial already marked as done would count as unseen.
inline constexpr char TutoralUseSpecialLife[] = "TutoralUseSpecialLife";
inline constexpr char TutoralUseSpecialArcher[] = "TutoralUseSpecialArcher";
inline constexpr char TutoralUseSpecialArow[] = "TutoralUseSpecialArow";
// The numbers run from 2 to 4; there is no key ending in 1 in this list.
inline constexpr char IsGotGiftCoin2[] = "IsGotGiftCoin2";
inline constexpr char IsGotGiftCoin3[] = "IsGotGiftCoin3";
inline constexpr char IsGotGiftCoin4[] = "IsGotGiftCoin4";
inline constexpr char currentWord[] = "currentWord";
inline constexpr char miniGameMemoryDate[] = "miniGameMemoryDate";
inline constexpr char miniGameDodgeDate[] = "miniGameDodgeDate";
inline constexpr char miniGameMemoryDone[] = "miniGameMemoryDone";
inline constexpr char miniGameDodgeDone[] = "miniGameDodgeDone";
// Belongs on the value side of a write, not the key side. Compare it as a std::string: == between
// this array and a const char* compares addresses, not letters.
inline constexpr char promoCodeUsedValue[] = "CodeUsed";  // value stored under a redeemed code

// Kind of battle.
inline constexpr char GameMode100Idle[] = "GameMode100Idle";
inline constexpr char GameMode25Idle[] = "GameMode25Idle";
// Separate from isChallengeGame at the end of the list, which is the one LevelRules::challenge
// refers to and which nothing acts on. Testing the wrong one of the two still compiles.
inline constexpr char GameModeChallenge[] = "GameModeChallenge";
inline constexpr char isPremiumLevel[] = "isPremiumLevel";
inline constexpr char isSwitchLevel[] = "isSwitchLevel";
// LevelRules::noAttack stands for this key and IsPlayNoAttack together. Keep the two in step when
// setting them by hand, or only one side stops fighting.
inline constexpr char IsEnemyNoAttack[] = "IsEnemyNoAttack";
inline constexpr char IsPlayNoAttack[] = "IsPlayNoAttack";
inline constexpr char isDiscoveredLevel1[] = "isDiscoveredLevel1";
inline constexpr char isDiscoveredLevel2[] = "isDiscoveredLevel2";
inline constexpr char isMinigameDodge[] = "isMinigameDodge";
inline constexpr char isPlayEpicGameMode[] = "isPlayEpicGameMode";
inline constexpr char isPlayLegendaryGameMode[] = "isPlayLegendaryGameMode";
inline constexpr char isLevelHistoryMode[] = "isLevelHistoryMode";
// LevelRules::levelFlag names a key like this one by its text, to be set to 1 for the battle. Only
// the level numbers listed here have a constant, so a flag for another level needs a new one
// before code can read it by name.
inline constexpr char isLevel501[] = "isLevel501";
inline constexpr char isLevel505[] = "isLevel505";
inline constexpr char isLevel509[] = "isLevel509";
inline constexpr char isLevel511[] = "isLevel511";
inline constexpr char isLevel521[] = "isLevel521";

// Per-battle flags.
inline constexpr char isGameEnd[] = "isGameEnd";
inline constexpr char isChangeSpeed[] = "isChangeSpeed";
inline constexpr char isSwipeWarning[] = "isSwipeWarning";
inline constexpr char isShieldBoosterEnabled[] = "isShieldBoosterEnabled";
inline constexpr char isSlowBoosterEnabled[] = "isSlowBoosterEnabled";
inline constexpr char isDamageBoosterEnabled[] = "isDamageBoosterEnabled";
inline constexpr char useAutoShieldBoost[] = "useAutoShieldBoost";
inline constexpr char BigBallCanExplode[] = "BigBallCanExplode";
inline constexpr char GunAndSpecialExplode[] = "GunAndSpecialExplode";
inline constexpr char objSpecialFire[] = "objSpecialFire";
inline constexpr char isSpecialArcher[] = "isSpecialArcher";
// The level rules write this only when their value is above 0. A level left at the default of 0
// does not overwrite what is stored, so resetting it is a separate step.
inline constexpr char lifeStealX[] = "lifeStealX";
inline constexpr char isIncreasesFireElixir[] = "isIncreasesFireElixir";
inline constexpr char isIncreasesPoisonElixir[] = "isIncreasesPoisonElixir";
inline constexpr char isIncreasesEletricElixir[] = "isIncreasesEletricElixir";
inline constexpr char CoinSpentPotionAndElixir[] = "CoinSpentPotionAndElixir";
// The four Tmp keys repeat the names of the owned items ItemDoubleArrow to ItemFreeze but are
// stored apart from them. Writing a Tmp key leaves ownership unchanged, so code that asks what the
// player owns must read the key without the suffix.
inline constexpr char ItemDoubleArrowTmp[] = "ItemDoubleArrowTmp";
inline constexpr char ItemTripleArrowTmp[] = "ItemTripleArrowTmp";
inline constexpr char ItemPoisonTmp[] = "ItemPoisonTmp";
inline constexpr char ItemFreezeTmp[] = "ItemFreezeTmp";
inline constexpr char maxCoin[] = "maxCoin";
inline constexpr char LessCoin[] = "LessCoin";
// The matching LevelRules field is an int with default 0, not a bool like most of its neighbours.
inline constexpr char isGetCoin50[] = "isGetCoin50";
inline constexpr char isMiniGameWin[] = "isMiniGameWin";
inline constexpr char arrowShowToy[] = "arrowShowToy";
inline constexpr char isRewardedVideo[] = "isRewardedVideo";
inline constexpr char isRewardedCoinSmall[] = "isRewardedCoinSmall";
inline constexpr char isRewardedCoinMedium[] = "isRewardedCoinMedium";
inline constexpr char isRewardedCoinBig[] = "isRewardedCoinBig";
inline constexpr char isUpdateLevelUnlock[] = "isUpdateLevelUnlock";
inline constexpr char isFnishAndGoToNextGame[] = "isFnishAndGoToNextGame";
inline constexpr char isFnishAndGoToChallengeMap[] = "isFnishAndGoToChallengeMap";
inline constexpr char isFnishAndGoToEpicMap[] = "isFnishAndGoToEpicMap";
inline constexpr char isFnishAndGoToLegendaryMap[] = "isFnishAndGoToLegendaryMap";

// Written, but nothing acts on their values.
inline constexpr char isChallengeGame[] = "isChallengeGame";
inline constexpr char isSpecialArow[] = "isSpecialArow";
inline constexpr char isLoadAdVideo[] = "isLoadAdVideo";
inline constexpr char isShowInterstitialAd[] = "isShowInterstitialAd";
inline constexpr char EndlessGoal[] = "EndlessGoal";
inline constexpr char isFirstGameOver[] = "isFirstGameOver";

}  // namespace wallward::keys
