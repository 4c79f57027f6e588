#pragma once
// The sliding picture puzzle on the main menu's puzzle panel. The display cuts one of
// six pictures into a grid of tiles, leaves home cell (0, 0) out as the gap, scrambles
// itself by a fixed sequence of taps, and pays a reward once the player has slid every
// tile home. A tile slides into the gap when it is tapped next to it.
#include <string>
#include <vector>

#include "platform/collider.h"
#include "platform/component.h"
#include "platform/coroutine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/sprite.h"

namespace wallward {

class ST_PuzzleDisplay;

class ST_PuzzleTile : public ww::Component {
 public:
  ww::Vec3 TargetPosition;
  bool Active = true;            // false for the gap
  bool CorrectLocation = false;  // in its home cell, as of its last arrival
  ww::Vec2 ArrayLocation;        // home cell (column, row)
  ww::Vec2 GridLocation;         // current cell (column, row)
  ww::Ref<ww::SpriteRenderer> myRenderer;
  ww::Ref<ww::Collider2D> myCollider;

  void OnPointerDown() override { Tap(); }
  // A panel closed mid-slide stops the slide; it goes on when the panel opens again.
  void OnEnable() override;
  void OnDisable() override { slides_ = 0; }
  // Asks the display where to go and slides there (nowhere new unless the gap is next to it).
  void Tap();
  void StartSlide();
  // Makes this tile the gap: never drawn, never tapped.
  void BecomeGap();
  bool sliding() const { return slides_ > 0; }

 private:
  ww::Routine Slide();
  void Arrived();
  int slides_ = 0;
};

class ST_PuzzleDisplay : public ww::Component {
 public:
  static constexpr int kScramblePasses = 9;
  static constexpr float kScrambleTapSeconds = 0.005f;
  static constexpr int kRewardCoins = 500;

  std::string PuzzleImage;
  std::string PuzzleImage1, PuzzleImage2, PuzzleImage3, PuzzleImage4, PuzzleImage5, PuzzleImage6;
  ww::Ref<ww::SpriteRenderer> imageBG;
  std::string spriteBG1, spriteBG2, spriteBG3, spriteBG4, spriteBG5, spriteBG6;
  int Height = 3;
  int Width = 3;
  ww::Vec3 PuzzleScale{1, 1, 1};
  ww::Vec3 PuzzlePosition{0, 0, 0};
  float SeperationBetweenTiles = 0.5f;
  ww::Ref<ww::GameObject> Tile;
  std::vector<ww::Vec3> DisplayPositions;
  ww::Vec3 Scale{0.45f, 1, 0.21f};
  ww::Vec3 Position;
  bool Complete = false;
  bool Create = true;
  ww::Ref<ww::GameObject> objDialog;
  ww::Ref<ww::GameObject> objDialogRewardCoin;

  void OnEnable() override;
  void Update() override;
  // Each opening may pay again: the flag is cleared whenever the panel opens.

  ww::Vec3 GetTargetLocation(ST_PuzzleTile* tile);
  ST_PuzzleTile* CheckIfWeCanMove(int column, int row, ST_PuzzleTile* tile);
  ST_PuzzleTile* GetTileAtThisGridLocation(int column, int row, ST_PuzzleTile* tile);

  // The tile whose home cell is (column, row), or null before the tiles exist.
  ST_PuzzleTile* TileAt(int column, int row) const;
  // Taps made by the scramble since the panel was last opened.
  int scrambleTaps() const { return scrambleTaps_; }
  bool scrambling() const { return scrambling_; }
  // Which of the six pictures is in use (1..6), 0 before the first opening.
  int pictureNumber() const { return picture_; }

 private:
  void ChoosePicture();
  void CreateTiles();
  ww::Routine Scramble();
  ww::Routine CheckCompletion();
  void ShowCompletionDialog();
  std::vector<std::vector<ww::Ref<ST_PuzzleTile>>> tiles_;  // [column][row], by home cell
  int scrambleTaps_ = 0;
  bool scrambling_ = false;
  int picture_ = 0;
};

}  // namespace wallward
