// The sliding puzzle on its shipped panel: opened, scrambled, and solved by taps on
// the tiles sent through the headless driver as a player's presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "extras/st_puzzle.h"
#include "extras_fixture.h"
#include "platform/camera.h"
#include "platform/transform.h"

using wallward::ST_PuzzleDisplay;
using wallward::ST_PuzzleTile;

namespace {

// An arrangement: for each cell (column + row * width), the home cell of the tile on it.
using Arrangement = std::vector<int>;

class Puzzle : public extras_test::ShippedContent {
 protected:
  // A camera and the shipped panel, closed, as the menu holds it.
  void Open(int width = 3, int height = 3) {
    engine.content()->AddScene("PuzzleStage", ww::Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "fixedWidth": true}]},
      {"template": "Puzzle Panel", "active": false}]})"));
    Run("load PuzzleStage");
    panel = engine.world().FindByPath("Puzzle Panel");
    ASSERT_NE(panel, nullptr);
    display = panel->GetComponentInChildren<ST_PuzzleDisplay>(true);
    ASSERT_NE(display, nullptr);
    display->Width = width;
    display->Height = height;
    Reopen();
  }
  // What the main menu does: closing clears the solved flag and hides the dialog;
  // opening scrambles.
  void Reopen() {
    panel->SetActive(false);
    display->Complete = false;
    engine.world().FindByPath("Puzzle Panel/Puzzle Canvas/Dialog")->SetActive(false);
    engine.world().FindByPath("Puzzle Panel/Puzzle Canvas/Dialog/Panel/Reward")->SetActive(false);
    panel->SetActive(true);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 600 && (display->scrambling() || AnySliding()); ++i) Run("step 1");
    ASSERT_FALSE(display->scrambling() || AnySliding());
  }
  bool AnySliding() {
    for (ST_PuzzleTile* t : Tiles())
      if (t->sliding()) return true;
    return false;
  }
  std::vector<ST_PuzzleTile*> Tiles() {
    std::vector<ST_PuzzleTile*> out;
    for (int c = 0; c < display->Width; ++c)
      for (int r = 0; r < display->Height; ++r)
        if (ST_PuzzleTile* t = display->TileAt(c, r)) out.push_back(t);
    return out;
  }
  ST_PuzzleTile* Gap() {
    for (ST_PuzzleTile* t : Tiles())
      if (!t->Active) return t;
    return nullptr;
  }
  ST_PuzzleTile* OnCell(int c, int r) {
    for (ST_PuzzleTile* t : Tiles())
      if (int(t->GridLocation.x) == c && int(t->GridLocation.y) == r) return t;
    return nullptr;
  }
  Arrangement Current() {
    Arrangement a(size_t(display->Width * display->Height));
    for (ST_PuzzleTile* t : Tiles())
      a[size_t(int(t->GridLocation.x) + int(t->GridLocation.y) * display->Width)] =
          int(t->ArrayLocation.x) + int(t->ArrayLocation.y) * display->Width;
    return a;
  }
  // A player's tap on the tile now on this cell, at its place on the screen.
  void TapCell(int c, int r) {
    ST_PuzzleTile* t = OnCell(c, r);
    ASSERT_NE(t, nullptr);
    ww::Vec3 s = ww::Camera::main()->WorldToScreenPoint(t->transform().position());
    const std::string at = std::to_string(s.x) + " " + std::to_string(s.y);
    Run("pointer down " + at);
    Run("step 1");
    Run("pointer up " + at);
    Run("step 1");
  }
  // The cells to tap, in order, to bring every tile home (breadth-first search).
  std::vector<int> Solution() {
    const int w = display->Width, h = display->Height;
    const Arrangement start = Current();
    Arrangement goal(start.size());
    for (size_t i = 0; i < goal.size(); ++i) goal[i] = int(i);
    std::map<Arrangement, std::pair<Arrangement, int>> from;  // state -> (previous, cell tapped)
    std::queue<Arrangement> todo;
    from[start] = {{}, -1};
    todo.push(start);
    while (!todo.empty() && !from.count(goal)) {
      Arrangement a = todo.front();
      todo.pop();
      const int gap = int(std::find(a.begin(), a.end(), 0) - a.begin());
      const int gc = gap % w, gr = gap / w;
      for (auto [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nc = gc + dc, nr = gr + dr;
        if (nc < 0 || nc >= w || nr < 0 || nr >= h) continue;
        Arrangement b = a;
        std::swap(b[size_t(gap)], b[size_t(nc + nr * w)]);
        if (from.count(b)) continue;
        from[b] = {a, nc + nr * w};
        todo.push(b);
      }
    }
    std::vector<int> taps;
    for (Arrangement a = goal; from.count(a) && from[a].second >= 0; a = from[a].first) taps.push_back(from[a].second);
    std::reverse(taps.begin(), taps.end());
    return taps;
  }
  void Solve() {
    std::vector<int> taps = Solution();
    ASSERT_FALSE(taps.empty());
    for (int cell : taps) {
      TapCell(cell % display->Width, cell / display->Width);
      Settle();
    }
  }
  bool DialogShowing() { return Active("Puzzle Panel/Puzzle Canvas/Dialog"); }

  ww::GameObject* panel = nullptr;
  ST_PuzzleDisplay* display = nullptr;
};

// The scramble taps every tile nine times, whatever the grid; it always leaves the same
// arrangement for a grid of a given size, whichever picture came up.
TEST_F(Puzzle, TheFixedScrambleTapsNineTimesPerTile) {
  struct Case {
    int width, height, taps;
  };
  for (Case c : {Case{3, 3, 81}, Case{4, 3, 108}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Run("load Memory");  // a fresh panel each time
    Open(c.width, c.height);
    EXPECT_EQ(display->scrambleTaps(), c.taps);
    const Arrangement first = Current();
    Arrangement solved(first.size());
    for (size_t i = 0; i < solved.size(); ++i) solved[i] = int(i);
    EXPECT_NE(first, solved);
    EXPECT_FALSE(DialogShowing());
    // The gap is the tile of home cell (0, 0), and it is never drawn or tapped.
    ST_PuzzleTile* gap = Gap();
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap, display->TileAt(0, 0));
    EXPECT_FALSE(gap->myRenderer->enabled());
    EXPECT_FALSE(gap->myCollider->enabled());

    // Solved and reopened, the same scramble gives the same start again.
    Solve();
    Reopen();
    EXPECT_EQ(Current(), first);
  }
}

TEST_F(Puzzle, OnlyATileNextToTheGapMoves) {
  Open();
  const int gc = int(Gap()->GridLocation.x), gr = int(Gap()->GridLocation.y);
  // Every cell that is neither the gap nor beside it: diagonal and farther.
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      if (std::abs(c - gc) + std::abs(r - gr) <= 1) continue;
      const Arrangement before = Current();
      TapCell(c, r);
      EXPECT_EQ(Current(), before) << "cell " << c << "," << r;
    }
  }
  // A neighbour swaps cells with the gap at once, long before its slide ends.
  const int nc = gc > 0 ? gc - 1 : gc + 1;
  ST_PuzzleTile* neighbour = OnCell(nc, gr);
  TapCell(nc, gr);
  EXPECT_EQ(neighbour->GridLocation, (ww::Vec2{float(gc), float(gr)}));
  EXPECT_EQ(Gap()->GridLocation, (ww::Vec2{float(nc), float(gr)}));
  EXPECT_TRUE(neighbour->sliding());
}

TEST_F(Puzzle, ASolvedPuzzlePaysFiveHundredOncePerOpening) {
  Open();
  const int coins = Coins();
  Solve();
  Run("step 2");
  ASSERT_TRUE(DialogShowing());
  EXPECT_TRUE(Active("Puzzle Panel/Puzzle Canvas/Dialog/Panel/Reward"));
  EXPECT_EQ(Coins(), coins + 500);

  // The dialog now covers the board. Moved by script out of place and back, the
  // tiles are home again, and nothing more is paid in this opening.
  const int gc = int(Gap()->GridLocation.x), gr = int(Gap()->GridLocation.y);
  OnCell(gc + 1, gr)->Tap();
  Settle();
  OnCell(gc, gr)->Tap();
  Settle();
  Run("step 10");
  const Arrangement back = Current();
  EXPECT_TRUE(std::is_sorted(back.begin(), back.end()));
  EXPECT_EQ(Coins(), coins + 500);

  // The menu closes and reopens the panel: a new scramble, and a new reward.
  Reopen();
  Run("step 10");
  EXPECT_EQ(Coins(), coins + 500);
  Solve();
  Run("step 2");
  EXPECT_EQ(Coins(), coins + 1000);
}

TEST_F(Puzzle, EachPictureComesWithItsBackdrop) {
  Open();
  std::map<int, int> seen;
  for (int i = 0; i < 60; ++i) {
    panel->SetActive(false);
    panel->SetActive(true);
    const int n = display->pictureNumber();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 6);
    ++seen[n];
    EXPECT_EQ(display->PuzzleImage, "extras/puzzle/picture_" + std::to_string(n));
    EXPECT_EQ(display->imageBG->sprite, "extras/puzzle/backdrop_" + std::to_string(n));
    for (ST_PuzzleTile* t : Tiles()) EXPECT_EQ(t->myRenderer->sprite, display->PuzzleImage);
  }
  EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
