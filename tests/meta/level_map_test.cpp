// The level map over the shipped menu: faces and stars by progress, the start page,
// paging by buttons and swipes, and playing a level through the menu's load.
#include <string>

#include "core/pref_keys.h"
#include "menu_fixture.h"

namespace meta_test {
namespace keys = wallward::keys;

class LevelMap : public MenuTest {
 protected:
  // Progress has to be stored before this call, since the faces, the stars and the first page
  // shown are worked out from it as the map opens.
  void OpenMap() {
    OpenMenu();
    Click("Main/Buttons1/Play");
    Click("Main/Buttons3/Half");
    Step(2);
  }
  // Reads the face's own switch, so the answer does not depend on whether the objects above it are
  // active. StarShown asks for "active" instead, so a star under a hidden StarGroup counts as not
  // shown.
  bool Face(int level, const char* face) {
    return Run("active " + Q(LevelPath(level) + "/" + face))["activeSelf"].get<bool>();
  }
  bool StarShown(int level, int star) {
    return Run("active " + Q(LevelPath(level) + "/StarGroup/Star" + std::to_string(star)))["active"].get<bool>();
  }
  // Pages count from 0 while the stored currentWord counts from 1, so world 2 is page 1.
  int Page() { return Run("get \"Canvas/MapUI/Controller\" MapControllerUI currentPos")["value"].get<int>(); }
  float StripX() { return Run("get \"Canvas/MapUI/Strip\" RectTransform anchoredPosition")["value"][0].get<float>(); }
  // Starts from the middle of a 1280 x 720 screen. A negative dx moves leftward and asks for the
  // next page.
  void Swipe(int dx, int dy) {
    Run("swipe 640 360 " + std::to_string(640 + dx) + " " + std::to_string(360 + dy));
    Step(2);
  }
};

TEST_F(LevelMap, FreshProgressOpensOnlyLevelOne) {
  OpenMap();
  EXPECT_TRUE(Face(1, "Open"));
  EXPECT_FALSE(Face(1, "Lock"));
  EXPECT_TRUE(Interactable(LevelPath(1)));
  for (int level : {2, 10, 11, 170}) {
    EXPECT_TRUE(Face(level, "Lock")) << level;
    EXPECT_FALSE(Interactable(LevelPath(level))) << level;
    EXPECT_FALSE(StarShown(level, 1)) << level;
  }
  EXPECT_EQ(Pref(keys::currentWord), 1);
  EXPECT_EQ(Page(), 0);
}

TEST_F(LevelMap, PassedLevelsShowTheirStarsAndTheNextLevelIsOpen) {
  SetPref(keys::LevelReached, 12);
  wallward::GlobalValue::LevelStar(2, 0);
  wallward::GlobalValue::LevelStar(5, 2);
  wallward::GlobalValue::LevelStar(12, 3);
  OpenMap();
  // LevelReached is the last level passed, not the next to play: with 12 stored, level 12 already
  // shows Pass and 13 is the open one.
  for (int level = 1; level <= 12; ++level) EXPECT_TRUE(Face(level, "Pass")) << level;
  EXPECT_TRUE(Face(13, "Open"));
  EXPECT_TRUE(Face(14, "Lock"));
  struct Case {
    int level, stars;
  };
  // Level 1 has no stored stars and yet shows three, while level 2 with a stored 0 shows none: a
  // passed level without a record counts as a full score.
  for (Case c : {Case{2, 0}, Case{5, 2}, Case{12, 3}, Case{1, 3}})
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(StarShown(c.level, s), s <= c.stars) << c.level << " star " << s;
  EXPECT_EQ(Pref(keys::currentWord), 2) << "the world of the next level";
  EXPECT_EQ(Page(), 1) << "the map opens on the next level's world";
}

TEST_F(LevelMap, AllLevelsPassedOpensOnTheComingSoonWorld) {
  SetPref(keys::LevelReached, 170);
  OpenMap();
  EXPECT_EQ(Pref(keys::currentWord), 18);
  for (int level : {1, 99, 170}) EXPECT_FALSE(Face(level, "Open")) << level;
  // The 18th world is page 17, and the strip moves 2600 to the left for each page, so it stands at
  // -44200.
  EXPECT_EQ(Page(), 17);
  EXPECT_FLOAT_EQ(StripX(), -17 * 2600.0f);
}

TEST_F(LevelMap, NextAndPreviousWrapAndIgnoreADoublePress) {
  OpenMap();
  ASSERT_EQ(Page(), 0);
  Click("MapUI/Prev");
  // Half a second lets the page's fade finish; without it the next press would be ignored, as the
  // last part of this test shows.
  RunFor(0.5);
  EXPECT_EQ(Page(), 17) << "previous on the first page shows the last";
  Click("MapUI/Next");
  RunFor(0.5);
  EXPECT_EQ(Page(), 0) << "next on the last page shows the first";
  EXPECT_FLOAT_EQ(StripX(), 0);
  Click("MapUI/Next");
  // Only two steps pass here, so the second press still falls within the fade.
  Step(2);
  Click("MapUI/Next");
  RunFor(0.5);
  EXPECT_EQ(Page(), 1) << "a second press within the fade is ignored";
  EXPECT_FLOAT_EQ(StripX(), -2600);
  // Dots are numbered from 1, so page 1 lights dot 2. Index 0 of sizeDelta is the width, 35 for
  // the current page and 15 for another.
  auto dot = [&](int w) {
    return Run("get \"Canvas/MapUI/Dots/Dot " + std::to_string(w) + "\" RectTransform sizeDelta")["value"][0];
  };
  EXPECT_EQ(dot(2), 35);
  EXPECT_EQ(dot(1), 15);
}

TEST_F(LevelMap, OnlyALongEnoughLevelSwipeTurnsThePage) {
  OpenMap();
  // Screen pixels at 1280 x 720: a 25-pixel minimum.
  Swipe(-24, 0);
  RunFor(0.5);
  EXPECT_EQ(Page(), 0) << "24 pixels is a tap";
  // The sideways part, 60 pixels, is well over the minimum, so only the slope can be the reason
  // for refusing it.
  Swipe(-60, -60);
  RunFor(0.5);
  EXPECT_EQ(Page(), 0) << "45 degrees is not a page swipe";
  Swipe(-30, 0);
  RunFor(0.5);
  EXPECT_EQ(Page(), 1);
  Swipe(200, 20);
  RunFor(0.5);
  EXPECT_EQ(Page(), 0) << "a rightward swipe goes back";
}

// The press on the mode button opens the map; its release lands on the map and must
// not count as a swipe from the screen's corner.
TEST_F(LevelMap, TheReleaseOfThePressThatOpenedTheMapTurnsNoPage) {
  OpenMenu();
  Click("Main/Buttons1/Play");
  Step();
  Run("pointer down 820 420");
  Step();
  Click("Main/Buttons3/Full");
  Step();
  Run("pointer up 820 420");
  Step(2);
  RunFor(0.5);
  // Page 0 would also be read if the map had not opened, so that is ruled out first. A turn back
  // from page 0 would have wrapped to 17.
  ASSERT_TRUE(Active("MapUI"));
  EXPECT_EQ(Page(), 0);
}

TEST_F(LevelMap, PlayingALevelSetsItAndLoadsItsBattleBehindTheLoadingBar) {
  SetPref(keys::LevelReached, 14);
  OpenMap();
  Click(LevelPath(15));
  // Checked before any step: the click itself must lock the button, not a later frame.
  EXPECT_FALSE(Interactable(LevelPath(15))) << "no second press";
  EXPECT_EQ(wallward::GlobalValue::levelPlaying, 15);
  EXPECT_EQ(Pref(keys::currentWord), 2);
  Step();
  EXPECT_TRUE(Run("active Loading")["active"].get<bool>());
  RunFor(1);
  EXPECT_EQ(Scene(), "15");
}

TEST_F(LevelMap, UnlockWorldDialogShowsAndHides) {
  OpenMap();
  Click("MapUI/Strip/World 1/Info");
  EXPECT_TRUE(Active("MapUI/UnlockDialog"));
  Click("MapUI/UnlockDialog/Panel/Close");
  EXPECT_FALSE(Active("MapUI/UnlockDialog"));
}

}  // namespace meta_test
