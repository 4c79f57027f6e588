#pragma once
// What a battle sets up from its level number besides its waves: the kind of battle (which
// menu button opens it, so which keys it is opened with), the coin cap, the weapons it
// leaves out, the kind of battle it counts as, its music, the wall's extra health, and what a
// victory unlocks. The rules are data, `content/levels/level_rules.json`: each record names its
// levels (a list, a range, or both) and sets some fields; a level takes the fields of every
// record that names it, later records over earlier ones, and the defaults below for the rest.
#include <array>
#include <string>
#include <vector>

#include "core/battle_kind_keys.h"
#include "platform/content.h"
#include "platform/reflection.h"

namespace wallward {

struct LevelRules {
  // Which button opens the battle ("Story", "Epic", ... as BattleKind names them); none: Other.
  BattleKind kind = BattleKind::Other;
  // The most coins the battle pays; with `maxCoinFirstWinKey` set, 1000 until that key is 1
  // (the battle has been won once), then 1.
  int maxCoin = 300;
  std::string maxCoinFirstWinKey;
  bool boughtSpecials = true;   // the specials bought in the shop come along
  std::vector<int> weaponsOff;  // weapon slots (0-3) left out whatever was unlocked
  bool noAttack = false;        // IsEnemyNoAttack and IsPlayNoAttack: nobody fights
  int isGetCoin50 = 0;
  bool challenge = false;       // isChallengeGame
  bool historyMode = false;     // isLevelHistoryMode: a main-map level, with stars
  bool epic = false;            // isPlayEpicGameMode
  bool legendary = false;       // isPlayLegendaryGameMode, and the legendary roster
  std::string levelFlag;        // a key set to 1 for this battle (isLevel501 ...)
  int lifeStealX = 0;           // written when above 0
  std::string music;            // Boss1, Boss2, Enemy1, Enemy2, Enemy3; empty: drawn at random
  int fortressExtraHealth = 0;  // added to the wall's maximum health
  // On a victory.
  std::string tutorialKey;  // set to 1 the first time
  std::string giftKey;      // with giftCoins: paid once, the key remembers it
  int giftCoins = 0;
  std::string completionKey;                  // set to 1
  std::array<std::string, 3> analyticsEvent;  // name, parameter, value; empty name: none
};

// Scene names are level numbers; any other name reads as level 0.
int LevelOfScene(const std::string& sceneName);

// The rules of one level, from the content folder of the running engine (the shipped content
// when it has none). A file that cannot be read leaves every level at the defaults, once said
// on standard error; `wallward --validate-data` reports it as a problem.
const LevelRules& RulesOfLevel(int level);
// Level numbers from which weapon slots 0-3 are on (or once the player has passed the level
// before); empty leaves them as the scene has them.
const std::vector<int>& WeaponUnlockLevels();

// A rules file as read: the records in order, and the rules of a level resolved from them.
struct LevelRuleBook {
  struct Record {
    std::string name;
    std::vector<int> levels;
    bool hasRange = false;
    int from = 0, to = 0;
    ww::Json fields;  // the fields the record sets, checked when read
    bool Names(int level) const;
  };
  std::vector<Record> records;
  std::vector<int> weaponUnlockLevels;
  LevelRules Resolve(int level) const;
};

// Reads a rules file; false with problems naming the file, the record and the field.
bool LoadLevelRules(const std::string& path, LevelRuleBook& out, std::vector<ww::DataProblem>& problems);
// The shipped rules file under a content folder.
std::string LevelRulesPath(const std::string& contentDir);

}  // namespace wallward
