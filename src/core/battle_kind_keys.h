#pragma once
// The kind-of-battle keys: which kind of battle the next battle scene plays (story, epic,
// challenge, switch, ...) and in which automatic mode. The battle reads them as it starts,
// so whoever opens a battle writes them first: the main menu when it is created (the
// reset) and its scene-loading buttons (one writer per kind of level), and the command
// line's --level / --scene, which opens a battle the way the matching button would.
// Nothing of a previous battle may survive in these keys, or the next battle is decided
// by it (a stale attack hold, an epic flag that starts the spawner twice).
#include <string>
#include <utility>
#include <vector>

namespace ww {
class PreferenceStore;
}

namespace wallward {

// The kinds of battle, each opened from its own map or button.
enum class BattleKind {
  Story,
  Epic,
  Legendary,
  Discovered1,
  Discovered2,
  Challenge,
  HiddenChallenge,
  Premium,
  Switch,
  Dodge,
  Other
};

// The names level rules give the kinds ("Story", "HiddenChallenge", ...).
const std::vector<std::pair<std::string, int>>& NamesOf(BattleKind);

// The kind of the battle scene named by this level number, from the level rules'
// "kind" (content/levels/level_rules.json); Other: no known battle.
BattleKind KindOfLevel(int level);

// The menu's reset when it is created: "removeInterstitialAds" 1, then every kind-of-battle
// flag ("GameModeChallenge" ... "IsPlayNoAttack") back to 0, in the menu's order.
void ResetBattleKindKeys(ww::PreferenceStore& prefs);

// The two automatic modes as the mode choice writes them: partial ("50%": the player
// fires the full boosters) and full ("100%": they fire by themselves).
void WritePartialIdleKeys(ww::PreferenceStore& prefs);
void WriteFullIdleKeys(ww::PreferenceStore& prefs);
// The automatic mode the player chose last ("GameMode100Idle" -1 is partial); full when
// the player never chose.
bool PlayerChoseFullIdle(const ww::PreferenceStore& prefs);

// What each scene-loading button writes before it loads its battle scene.
void WriteStoryLevelKeys(ww::PreferenceStore& prefs, bool fullIdle);  // the chosen mode
void WriteEpicLevelKeys(ww::PreferenceStore& prefs);
void WriteLegendaryLevelKeys(ww::PreferenceStore& prefs);
void WriteDiscoveredLevel1Keys(ww::PreferenceStore& prefs);
void WriteDiscoveredLevel2Keys(ww::PreferenceStore& prefs);
void WriteChallengeLevelKeys(ww::PreferenceStore& prefs);
void WriteHiddenChallengeLevelKeys(ww::PreferenceStore& prefs);  // writes nothing
void WritePremiumLevelKeys(ww::PreferenceStore& prefs);
void WriteSwitchLevelKeys(ww::PreferenceStore& prefs);
void WriteDodgeRoundKeys(ww::PreferenceStore& prefs);

// The menu's whole sequence for one level: the reset, then the keys of the level's own
// button. `fullIdle` is the automatic mode of a story level; the other kinds bring their
// own. A level of no known kind gets the reset and the story keys.
void WriteBattleKindKeysForLevel(ww::PreferenceStore& prefs, int level, bool fullIdle);

}  // namespace wallward
