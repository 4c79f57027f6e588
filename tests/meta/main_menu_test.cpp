// The main menu over the shipped "Menu" scene: unlocks, the kind-of-battle keys, the
// back key, the mini-game cooldowns, the return-to-map flags and the mode explanation.
#include <string>

#include "core/pref_keys.h"
#include "menu_fixture.h"
#include "meta/menu_cooldown.h"

namespace meta_test {
namespace keys = wallward::keys;
// Cooldown dates are stored as clock ticks, so a span of minutes has to be turned into ticks
// before it is added to kNow.
constexpr int64_t kMinute = 60 * wallward::cooldown::kTicksPerSecond;

// Each limit is tried on both sides: the level in the name still leaves the mode locked, and the
// next one opens it. With 94 reached the epic mode is closed, with 95 it is open.
TEST_F(MenuTest, SpecialModesUnlockPastLevels60_94_140) {
  struct Case {
    int reached;
    bool challenge, epic, legendary;
  };
  for (Case c : {Case{0, false, false, false}, Case{60, false, false, false}, Case{61, true, false, false},
                 Case{94, true, false, false}, Case{95, true, true, false}, Case{140, true, true, false},
                 Case{141, true, true, true}, Case{170, true, true, true}}) {
    SetPref(keys::LevelReached, c.reached);
    // The menu is opened again for each case, after the progress has been stored, so that the
    // locks are set from the new value.
    OpenMenu();
    EXPECT_EQ(Interactable("Main/Buttons3/Challenge"), c.challenge) << c.reached;
    EXPECT_EQ(Interactable("Main/Buttons3/Epic"), c.epic) << c.reached;
    EXPECT_EQ(Interactable("Main/Buttons3/Legendary"), c.legendary) << c.reached;
    // The "win level N" note goes with the lock.
    EXPECT_EQ(Run("active \"Canvas/Main/Buttons3/Epic/Lock\"")["activeSelf"].get<bool>(), !c.epic) << c.reached;
  }
}

TEST_F(MenuTest, OpeningTheMenuResetsEveryKindOfBattleKey) {
  // Every key is first set to 1, so a 0 afterwards can only come from the menu's opening and not
  // from a key that was never written.
  for (const char* k :
       {keys::GameModeChallenge, keys::isMinigameDodge, keys::isPremiumLevel, keys::isDiscoveredLevel1,
        keys::isDiscoveredLevel2, keys::isChallengeGame, keys::isLevelHistoryMode, keys::isPlayEpicGameMode,
        keys::isPlayLegendaryGameMode, keys::isSwitchLevel, keys::IsEnemyNoAttack, keys::IsPlayNoAttack})
    SetPref(k, 1);
  OpenMenu();
  // The fallback of -9 tells a key stored as 0 from a missing one: the menu must write the zeros,
  // not delete the keys.
  for (const char* k :
       {keys::GameModeChallenge, keys::isMinigameDodge, keys::isPremiumLevel, keys::isDiscoveredLevel1,
        keys::isDiscoveredLevel2, keys::isChallengeGame, keys::isLevelHistoryMode, keys::isPlayEpicGameMode,
        keys::isPlayLegendaryGameMode, keys::isSwitchLevel, keys::IsEnemyNoAttack, keys::IsPlayNoAttack})
    EXPECT_EQ(Pref(k, -9), 0) << k;
  EXPECT_EQ(Pref(keys::removeInterstitialAds), 1);
  // Only the presence of these keys is checked, not their values.
  for (const char* k : {keys::Challenge1, keys::Challenge6, keys::Epic5, keys::LegendarySpecial, keys::EndlessGoal,
                        keys::IsFirstLoginInTheCloud, keys::isTutorialEpic})
    EXPECT_TRUE(engine.prefs().HasKey(k)) << k << " is created on first start";
  EXPECT_FLOAT_EQ(ww::Time::timeScale(), 1);
}

TEST_F(MenuTest, ModeChoiceWritesTheAutomaticModeAndOpensTheMap) {
  OpenMenu();
  Click("Main/Buttons1/Play");
  Step();
  EXPECT_TRUE(Active("Main/Buttons3"));
  EXPECT_FALSE(Active("Main/Buttons1"));
  Click("Main/Buttons3/Half");
  Step();
  EXPECT_TRUE(Active("MapUI"));
  EXPECT_FALSE(Active("Main"));
  // The two keys do not share one "off" value: Half stores -1 in GameMode100Idle, while Full
  // stores 0 in GameMode25Idle. Code that reads them should compare with 1, since a test for
  // non-zero would take -1 as on.
  EXPECT_EQ(Pref(keys::GameMode100Idle), -1);
  EXPECT_EQ(Pref(keys::GameMode25Idle), 1);
  EXPECT_EQ(TextOf("MapUI/Mode/Text"), "50%");
  // Escape leads from the map back to the mode choice, which makes the Full button reachable for
  // the second half.
  Run("key Escape");
  Step(2);
  Click("Main/Buttons3/Full");
  Step();
  EXPECT_EQ(Pref(keys::GameMode100Idle), 1);
  EXPECT_EQ(Pref(keys::GameMode25Idle), 0);
  EXPECT_EQ(TextOf("MapUI/Mode/Text"), "100%");
}

// Each press removes just the topmost layer: shop, mode choice, and then, with nothing left to
// close on the home screen, the question whether to quit.
TEST_F(MenuTest, BackKeyClosesTheShopThenTheModeChoiceThenAsksToQuit) {
  OpenMenu();
  Click("Main/Buttons1/Play");
  Click("Main/Buttons3/Shop");
  Step();
  ASSERT_TRUE(Active("Shop"));
  Back();
  EXPECT_FALSE(Active("Shop"));
  EXPECT_TRUE(Active("Main/Buttons3")) << "the mode choice is back under the shop";
  Back();
  EXPECT_FALSE(Active("Main/Buttons3"));
  EXPECT_TRUE(Active("Main/Buttons1"));
  EXPECT_FALSE(Active("QuitDialog"));
  Back();
  EXPECT_TRUE(Active("QuitDialog"));
  // The quit dialog takes the place of the main panel, so answering no has to bring that panel
  // back.
  EXPECT_FALSE(Active("Main"));
  Back();
  EXPECT_FALSE(Active("QuitDialog")) << "back again answers no";
  EXPECT_TRUE(Active("Main"));
  EXPECT_FALSE(engine.quitRequested);
}

TEST_F(MenuTest, BackKeyClosesMapsAndPanelsOneLayerAtATime) {
  // 150 is past the last unlock limit of 140, so the buttons of all three special modes can be
  // pressed.
  SetPref(keys::LevelReached, 150);
  OpenMenu();
  struct Case {
    const char* open;   // clicked on the mode choice
    const char* panel;  // what it shows
  };
  for (Case c : {Case{"Main/Buttons3/Half", "MapUI"}, Case{"Main/Buttons3/Challenge", "ChallengeMap"},
                 Case{"Main/Buttons3/Epic", "EpicMap"}, Case{"Main/Buttons3/Legendary", "LegendaryMap"}}) {
    // Play is needed only when the mode choice is not showing. After each round Back returns to
    // that choice, where the home screen's buttons are hidden.
    if (!Active("Main/Buttons3")) Click("Main/Buttons1/Play");
    Click(c.open);
    Step();
    ASSERT_TRUE(Active(c.panel)) << c.panel;
    Back();
    EXPECT_FALSE(Active(c.panel)) << c.panel;
    EXPECT_TRUE(Active("Main/Buttons3")) << "back to the mode choice from " << c.panel;
    EXPECT_FALSE(Active("Main/Buttons1")) << c.panel;
  }
  // The studio dialog and the puzzle from the home screen.
  Back();
  // The Back just before this closed the mode choice, so the home screen's buttons are available
  // again.
  Click("Main/Buttons2/Studio");
  ASSERT_TRUE(Run("active StudioDialog")["active"].get<bool>());
  Back();
  EXPECT_FALSE(Run("active StudioDialog")["active"].get<bool>());
  Run("click \"Canvas/Main/Buttons2/Puzzle\"");
  EXPECT_TRUE(Run("active Puzzle")["active"].get<bool>());
  // The puzzle is not a panel within the canvas: opening it switches the whole canvas off, and the
  // back key must switch the two over again.
  EXPECT_FALSE(Run("active Canvas")["active"].get<bool>());
  Back();
  EXPECT_FALSE(Run("active Puzzle")["active"].get<bool>());
  EXPECT_TRUE(Run("active Canvas")["active"].get<bool>());
}

TEST_F(MenuTest, PlaceholderPanelsOpenAndCloseFromTheirButtons) {
  OpenMenu();
  struct Case {
    const char *button, *panel, *close;
  };
  for (Case c : {Case{"Main/Buttons2/Shop", "Shop", "Shop/Panel/Close"},
                 Case{"Main/Buttons2/FreeCoins", "FreeCoinDialog", "FreeCoinDialog/Panel/Close"}}) {
    Click(c.button);
    Step();
    EXPECT_TRUE(Active(c.panel)) << c.panel;
    Click(c.close);
    Step();
    EXPECT_FALSE(Active(c.panel)) << c.panel;
    EXPECT_TRUE(Active("Main/Buttons1")) << c.panel;
  }
  // A scene that is not in the game yet leaves the menu as it is.
  Run("call Menu MainMenuHomeScene LoadScene NoSuchScene");
  // A few frames pass so that a load, had one been started, would have had time to show its panel
  // or change the scene.
  Step(3);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_FALSE(Run("active Loading")["active"].get<bool>()) << "no loading panel for a scene that does not exist";
}

TEST_F(MenuTest, DodgeCooldownCountsDownAsHoursMinutesSecondsThenReopens) {
  SetPref(keys::miniGameDodgeDone, 1);
  // The stored date is the moment the cooldown ends, written as a decimal count of ticks, and the
  // done flag set above goes with it.
  engine.prefs().SetString(keys::miniGameDodgeDate, std::to_string(kNow + 10 * kMinute));
  OpenMenu();
  const std::string timer = "Main/Buttons2/MiniGameDodge/Timer/Text";
  EXPECT_EQ(TextOf(timer), "00:10:00");
  EXPECT_FALSE(Interactable("Main/Buttons2/MiniGameDodge"));
  // 61 seconds of the 600 have passed, which leaves 539, or 8 minutes and 59 seconds.
  engine.platform().OverrideNowTicks(kNow + 61 * wallward::cooldown::kTicksPerSecond);
  Step();
  EXPECT_EQ(TextOf(timer), "00:08:59");
  // The clock now equals the stored date exactly, and that already counts as over. The flag goes
  // back to 0 and the date is deleted, so the next opening of the menu finds no cooldown.
  engine.platform().OverrideNowTicks(kNow + 10 * kMinute);
  Step();
  EXPECT_EQ(TextOf(timer), "MINI-GAME");
  EXPECT_TRUE(Interactable("Main/Buttons2/MiniGameDodge"));
  EXPECT_EQ(Pref(keys::miniGameDodgeDone), 0);
  EXPECT_FALSE(engine.prefs().HasKey(keys::miniGameDodgeDate));
  EXPECT_EQ(Run("get \"Canvas/Main/Buttons2/MiniGameDodge\" Image sprite")["value"], "ui/round_orange");
}

TEST_F(MenuTest, ACooldownTextThatIsNotANumberCountsAsNoCooldown) {
  // The texts fail in different ways: no digits at all, digits followed by something else, a
  // leading space, and a number too large for 64 bits. A parser that accepts a numeric beginning
  // would take "12:00" as 12 and "1e9" as 1, so the whole text has to be a number.
  for (const char* bad : {"soon", "12:00", " 5", "99999999999999999999999", "1e9"}) {
    // Set again in every round, because opening the menu in the round before has put it back to 0.
    SetPref(keys::miniGameMemoryDone, 1);
    engine.prefs().SetString(keys::miniGameMemoryDate, bad);
    OpenMenu();
    EXPECT_EQ(TextOf("Main/Buttons2/MiniGameMemory/Timer/Text"), "MINI-GAME") << bad;
    EXPECT_FALSE(engine.prefs().HasKey(keys::miniGameMemoryDate)) << bad;
    EXPECT_EQ(Pref(keys::miniGameMemoryDone), 0) << bad;
  }
}

TEST_F(MenuTest, ReturnFlagsOpenTheirMapWithoutAClick) {
  struct Case {
    const char* key;
    const char* map;
  };
  SetPref(keys::LevelReached, 150);
  for (Case c : {Case{keys::isFnishAndGoToEpicMap, "EpicMap"}, Case{keys::isFnishAndGoToLegendaryMap, "LegendaryMap"},
                 Case{keys::isFnishAndGoToChallengeMap, "ChallengeMap"}, Case{keys::isFnishAndGoToNextGame, "MapUI"}}) {
    // The flag comes from a battle: set it away from the menu, whose running
    // instance would otherwise take it.
    Run("load Demo");
    SetPref(c.key, 1);
    // Cleared before the menu opens, so that the count below covers only the sounds made by the
    // opening itself.
    audio->shots.clear();
    OpenMenu();
    EXPECT_TRUE(Active(c.map)) << c.map;
    // The flag works once: the menu takes it as it opens the map, otherwise every later visit
    // would jump to the same map.
    EXPECT_EQ(Pref(c.key), 0) << c.key;
    EXPECT_EQ(Clicks(), 0) << c.map << " opened without a click sound";
    Back();
    // The way back is the same as after a click: the mode choice lies under the map even though
    // the player never opened it.
    EXPECT_TRUE(Active("Main/Buttons3")) << c.map;
  }
}

TEST_F(MenuTest, TheLastLevelsNextButtonOpensTheMapOnItsLastPage) {
  SetPref(keys::LevelReached, 170);
  SetPref(keys::isFnishAndGoToNextGame, 1);
  OpenMenu();
  ASSERT_TRUE(Active("MapUI"));
  // With all 170 levels passed there is no next level to show, so the map opens on page 17, the
  // last of its pages counted from 0.
  EXPECT_EQ(Run("get \"Canvas/MapUI/Controller\" MapControllerUI currentPos")["value"], 17);
  EXPECT_EQ(Pref(keys::GameMode100Idle), 1) << "the way back plays in full automatic mode";
}

TEST_F(MenuTest, EpicAndLegendaryMarksAndSpecialPortals) {
  OpenMenu();
  EXPECT_TRUE(Active("EpicMap/Special Lock") || !Active("EpicMap"));
  for (const char* k : {keys::Epic1, keys::Epic2, keys::Epic3, keys::Epic4, keys::Epic5}) SetPref(k, 1);
  // The menu is opened again after each change of the keys, because the marks and portals are set
  // up as it opens.
  OpenMenu();
  // The maps themselves are closed while the home screen shows, so "active" would be false for
  // everything on them. The object's own switch tells what the menu has set.
  auto self = [&](const std::string& p) { return Run("active " + Q(p))["activeSelf"].get<bool>(); };
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(self("EpicMap/Portals/Portal " + std::to_string(k) + "/Success")) << k;
  // The special portal has three states, locked, open and won. Five epic wins lift the lock, and
  // the stored EpicSpecial then swaps the open portal for the won one.
  EXPECT_TRUE(self("EpicMap/Portals/Portal Special"));
  EXPECT_FALSE(self("EpicMap/Special Lock"));
  EXPECT_FALSE(self("EpicMap/Portals/Portal Special Won"));
  SetPref(keys::EpicSpecial, 1);
  OpenMenu();
  EXPECT_FALSE(self("EpicMap/Portals/Portal Special"));
  EXPECT_TRUE(self("EpicMap/Portals/Portal Special Won"));
  // Three legendary wins of four leave the special locked.
  for (const char* k : {keys::Legendary1, keys::Legendary2, keys::Legendary3}) SetPref(k, 1);
  OpenMenu();
  EXPECT_TRUE(self("LegendaryMap/Portals/Portal 3/Success"));
  EXPECT_FALSE(self("LegendaryMap/Portals/Portal 4/Success"));
  EXPECT_TRUE(self("LegendaryMap/Special Lock"));
}

// A key of 1 shows the "new" mark and the hand for its own mode only, which is why the challenge
// button stays unmarked here. At -1 the menu leaves these objects as the scene has them.
TEST_F(MenuTest, ModeTutorialsFollowTheirKeys) {
  auto self = [&](const std::string& p) { return Run("active " + Q(p))["activeSelf"].get<bool>(); };
  SetPref(keys::isTutorialEpic, 1);
  OpenMenu();
  EXPECT_TRUE(self("Main/Buttons3/EpicNew"));
  EXPECT_TRUE(self("Main/Buttons3/EpicHand"));
  EXPECT_FALSE(self("Main/Buttons3/ChallengeNew"));
  SetPref(keys::isTutorialEpic, -1);
  OpenMenu();
  EXPECT_FALSE(self("Main/Buttons3/EpicNew")) << "seen: the scene's own state";
}

// Five wins light five badges but not the banner, which needs the sixth as well. Challenges 5 and
// 6 are the two sides of that boundary.
TEST_F(MenuTest, ChallengeBadgesAndTheAllSixBanner) {
  for (const char* k : {keys::Challenge1, keys::Challenge2, keys::Challenge3, keys::Challenge4, keys::Challenge5})
    SetPref(k, 1);
  OpenMenu();
  auto sprite = [&](int i) {
    return Run("get " + Q("ChallengeMap/Buttons/Challenge " + std::to_string(i) + "/Badge") + " Image sprite")["value"];
  };
  EXPECT_EQ(sprite(5), "menu/warrior_on");
  EXPECT_EQ(sprite(6), "menu/warrior_off");
  EXPECT_FALSE(Run("active " + Q("ChallengeMap/Buttons/AllWon"))["activeSelf"].get<bool>());
  SetPref(keys::Challenge6, 1);
  OpenMenu();
  EXPECT_TRUE(Run("active " + Q("ChallengeMap/Buttons/AllWon"))["activeSelf"].get<bool>());
}

TEST_F(MenuTest, ModeExplanationIsTypedOneCharacterPerFrameInTheDevicesLanguage) {
  struct Case {
    bool portuguese;
    size_t characters;
    const char* start;
  };
  for (Case c : {Case{false, 204, "IN 50% IDLE MODE, YOU NEED TO CONTROL THE SPECIAL BOOSTS."},
                 Case{true, 222, "NO MODO 50% IDLE, VOCÊ PRECISA CONTROLAR OS IMPULSOS ESPECIAIS."}}) {
    // The language is set before the text is fetched and before the menu opens, so that the
    // expected text and the one typed on the screen are in the same language.
    engine.platform().OverrideLanguage(c.portuguese);
    const std::string& text = wallward::MainMenuHomeScene::ModeExplanation();
    size_t chars = 0;
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes, whose top two bits
    // are 10. "Ê" is the bytes C3 8A: C3 is counted and 8A is not, so it adds one.
    for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
    EXPECT_EQ(chars, c.characters);
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with the given words.
    EXPECT_EQ(text.rfind(c.start, 0), 0u);
    OpenMenu();
    Click("Main/Buttons1/Play");
    Step(10);
    const std::string shown = TextOf("Main/Buttons3/TextInfo/Label");
    EXPECT_LT(shown.size(), text.size());
    EXPECT_EQ(text.rfind(shown, 0), 0u) << "a beginning of the text, never a cut character: " << shown;
    // One step types one character, so this many steps on top of the ten already taken are enough
    // to reach the end of either text.
    Step(int(c.characters) + 2);
    EXPECT_EQ(TextOf("Main/Buttons3/TextInfo/Label"), text);
  }
}

TEST_F(MenuTest, SoundAndMusicSwitchesFlipTheStoredSettings) {
  OpenMenu();
  Click("Main/Buttons2/Settings/Sound");
  Click("Main/Buttons2/Settings/Music");
  Step();
  // The stored values mean "switched off": after one click on each, the keys hold 1 and the icon
  // is the crossed state, sound_off. A second click on Sound brings its key back to 0.
  EXPECT_EQ(Pref(keys::isSound), 1);
  EXPECT_EQ(Pref(keys::isMusic), 1);
  EXPECT_EQ(Run("get \"Canvas/Main/Buttons2/Settings/Sound/Icon\" Image sprite")["value"], "ui/sound_off");
  Click("Main/Buttons2/Settings/Sound");
  Step();
  EXPECT_EQ(Pref(keys::isSound), 0);
}

TEST_F(MenuTest, CoinBalanceIsShown) {
  // Stored before the menu opens, which then shows the number as plain digits without a separator
  // for thousands.
  wallward::GlobalValue::SavedCoins(12450);
  OpenMenu();
  EXPECT_EQ(TextOf("TopBar/Coins"), "12450");
}

}  // namespace meta_test
