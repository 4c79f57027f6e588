/*
 * Runs a sliding picture puzzle from opening to reward. Opening the display picks a picture,
 * builds the tiles once, then starts a coroutine that scrambles them through the same Tap a
 * player's press uses; when that ends, a second coroutine watches for the solved state. Tap asks
 * the display for a destination, and the display trades the grid cells and target positions of the
 * tile and the gap. Slides then move both, and an arrival sets CorrectLocation, which the
 * completion check reads. The gap is itself a tile, with Active false and its renderer and
 * collider off.
 */
#include "extras/st_puzzle.h"

#include <cmath>

#include "core/global_value.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/platform_info.h"
#include "platform/random.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
int Cell(float v) { return int(std::lround(v)); }
// Arrived: within the engine's usual tolerance of equal vectors.
bool Same(ww::Vec3 a, ww::Vec3 b) {
  ww::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
void Show(const ww::Ref<ww::GameObject>& o) {
  if (o) o->SetActive(true);
}
}  // namespace

// ---- tile ----

void ST_PuzzleTile::Tap() {
  auto* display = gameObject()->GetComponentInParent<ST_PuzzleDisplay>();
  if (!display) return;
  // With no gap beside the tile this returns its present target, so it stays put; the slide still
  // runs and ends in Arrived, which judges the cell afresh.
  TargetPosition = display->GetTargetLocation(this);
  StartSlide();
}

void ST_PuzzleTile::OnEnable() {
  if (!Same(transform().localPosition(), TargetPosition)) StartSlide();
}

void ST_PuzzleTile::StartSlide() { StartCoroutine(Slide()); }

void ST_PuzzleTile::BecomeGap() {
  Active = false;
  if (myRenderer) myRenderer->SetEnabled(false);
  if (myCollider) myCollider->SetEnabled(false);
}

ww::Routine ST_PuzzleTile::Slide() {
  // Counted rather than flagged, because a second tap can start another slide while one is
  // running.
  ++slides_;
  // The target is read afresh each frame, so a tap in mid-slide bends the path to the new cell. At
  // 0.02 s a frame, a fifth of the remaining distance is covered each time.
  while (!Same(transform().localPosition(), TargetPosition)) {
    transform().setLocalPosition(
        ww::mathf::Lerp(transform().localPosition(), TargetPosition, 10 * ww::Time::deltaTime()));
    co_await ww::NextFrame{};
  }
  transform().setLocalPosition(TargetPosition);
  --slides_;
  Arrived();
}

void ST_PuzzleTile::Arrived() {
  CorrectLocation = ArrayLocation == GridLocation;
  if (!Active) BecomeGap();
}

// ---- display ----

void ST_PuzzleDisplay::OnEnable() {
  // A reopened panel always starts unsolved, whoever closed it.
  Complete = false;
  // Comes before CreateTiles, which copies PuzzleImage into each new tile; tiles from an earlier
  // opening get it in the loop below.
  ChoosePicture();
  for (auto& column : tiles_)
    for (auto& tile : column)
      if (tile && tile->myRenderer) tile->myRenderer->sprite = PuzzleImage;
  if (Create) {
    Create = false;
    CreateTiles();
  }
  StartCoroutine(Scramble());
}

void ST_PuzzleDisplay::ChoosePicture() {
  // Four draws map to each picture: 1-4 give 1, 5-8 give 2, 21-24 give 6. A draw of 25 would give
  // 7, past both arrays, so Range has to exclude its upper bound.
  const int r = ww::random().Range(1, 25);
  picture_ = (r - 1) / 4 + 1;
  const std::string* pictures[] = {&PuzzleImage1, &PuzzleImage2, &PuzzleImage3,
                                   &PuzzleImage4, &PuzzleImage5, &PuzzleImage6};
  const std::string* backgrounds[] = {&spriteBG1, &spriteBG2, &spriteBG3, &spriteBG4, &spriteBG5, &spriteBG6};
  PuzzleImage = *pictures[picture_ - 1];
  if (imageBG) imageBG->sprite = *backgrounds[picture_ - 1];
}

void ST_PuzzleDisplay::Update() {
  // Reapplied every frame, so a move or rescale made on the transform alone is overwritten; change
  // the fields instead.
  transform().setLocalPosition(PuzzlePosition);
  transform().setLocalScale(PuzzleScale);
}

void ST_PuzzleDisplay::CreateTiles() {
  if (!Tile || Width < 1 || Height < 1) return;
  tiles_.assign(size_t(Width), std::vector<ww::Ref<ST_PuzzleTile>>(size_t(Height)));
  Scale = {0.45f, 1, 0.21f};
  const float spread = SeperationBetweenTiles + 10;
  for (int row = Height - 1; row >= 0; --row) {
    for (int column = 0; column < Width; ++column) {
      // Centres the grid on the display's origin. With the default width 3 and separation 0.5,
      // spread is 10.5 and the columns lie at -4.725, 0 and 4.725; rows lie 2.205 apart.
      const ww::Vec3 home{((float(column) + 0.5f) * Scale.x - float(Width) * 0.5f * Scale.x) * spread,
                          spread * ((float(row) + 0.5f) * Scale.z - Scale.z * float(Height) * 0.5f), 0};
      DisplayPositions.push_back(home);
      ww::GameObject* go = ww::Instantiate(*Tile, &transform());
      go->transform().setLocalPosition({0, 0, 0});
      // The picture plane's depth scale is its height on screen.
      go->transform().setLocalScale({Scale.x, Scale.z, 1});
      auto* tile = go->GetComponent<ST_PuzzleTile>();
      if (!tile) {
        ww::Destroy(go);
        continue;
      }
      if (!tile->myRenderer) tile->myRenderer = go->GetComponent<ww::SpriteRenderer>();
      if (!tile->myCollider) tile->myCollider = go->GetComponent<ww::Collider2D>();
      tiles_[size_t(column)][size_t(row)] = tile;
      tile->ArrayLocation = tile->GridLocation = {float(column), float(row)};
      tile->TargetPosition = home;
      tile->StartSlide();
      if (auto* r = tile->myRenderer.get()) {
        r->sprite = PuzzleImage;
        // The slice follows the home cell and travels with the tile: in a 3 by 3 grid, column 1,
        // row 2 shows the ninth of the picture that starts at (1/3, 2/3).
        r->textureOffset = {float(column) / float(Width), float(row) / float(Height)};
        r->textureScale = {1.0f / float(Width), 1.0f / float(Height)};
      }
    }
  }
}

ST_PuzzleTile* ST_PuzzleDisplay::TileAt(int column, int row) const {
  if (column < 0 || row < 0 || size_t(column) >= tiles_.size() || size_t(row) >= tiles_[size_t(column)].size())
    return nullptr;
  return tiles_[size_t(column)][size_t(row)].get();
}

ww::Routine ST_PuzzleDisplay::Scramble() {
  scrambling_ = true;
  scrambleTaps_ = 0;
  if (ST_PuzzleTile* gap = TileAt(0, 0)) gap->BecomeGap();
  for (int pass = 0; pass < kScramblePasses; ++pass) {
    for (int row = 0; row < Height; ++row) {
      for (int column = 0; column < Width; ++column) {
        // Tiles are tapped by home cell, wherever they now stand. Taps on the gap, or on a tile
        // away from it, move nothing. A 3 by 3 grid gets 81 taps.
        if (ST_PuzzleTile* tile = TileAt(column, row)) tile->Tap();
        ++scrambleTaps_;
        co_await ww::WaitForSeconds(kScrambleTapSeconds);
      }
    }
  }
  scrambling_ = false;
  // Started only now, so an arrangement passed through during the scramble can't count as solved.
  StartCoroutine(CheckCompletion());
}

ww::Vec3 ST_PuzzleDisplay::GetTargetLocation(ST_PuzzleTile* tile) {
  ST_PuzzleTile* gap = CheckIfWeCanMove(Cell(tile->GridLocation.x), Cell(tile->GridLocation.y), tile);
  if (!gap) return tile->TargetPosition;
  // Uses targets rather than live positions, so tiles still sliding keep exact cell positions. The
  // swap is complete only when the caller stores the result as the tile's own TargetPosition, as
  // Tap does.
  const ww::Vec3 result = gap->TargetPosition;
  const ww::Vec3 oldTarget = tile->TargetPosition;
  const ww::Vec2 oldCell = tile->GridLocation;
  tile->GridLocation = gap->GridLocation;
  gap->TargetPosition = oldTarget;
  gap->GridLocation = oldCell;
  // Neither is in a cell until it gets there: a half-finished move never counts as solved.
  tile->CorrectLocation = false;
  gap->CorrectLocation = false;
  // Though undrawn, the gap has to arrive too, because completion checks its CorrectLocation like
  // the other tiles'.
  gap->StartSlide();
  return result;
}

ST_PuzzleTile* ST_PuzzleDisplay::CheckIfWeCanMove(int column, int row, ST_PuzzleTile* tile) {
  const int next[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
  for (const auto& n : next) {
    if (n[0] < 0 || n[0] >= Width || n[1] < 0 || n[1] >= Height) continue;
    ST_PuzzleTile* found = GetTileAtThisGridLocation(n[0], n[1], tile);
    // The tile itself coming back means that cell holds no gap.
    if (found != tile) return found;
  }
  return nullptr;
}

ST_PuzzleTile* ST_PuzzleDisplay::GetTileAtThisGridLocation(int column, int row, ST_PuzzleTile* tile) {
  for (auto& c : tiles_)
    for (auto& t : c)
      if (t && !t->Active && Cell(t->GridLocation.x) == column && Cell(t->GridLocation.y) == row) return t.get();
  return tile;
}

ww::Routine ST_PuzzleDisplay::CheckCompletion() {
  for (;;) {
    if (Complete) {
      if (auto* sound = SoundManager::Instance.get()) sound->Victory();
      ShowCompletionDialog();
      if (ww::platform().isAndroid()) ww::LogAnalyticsEvent("puzzle_completed", "status", "puzzle completed");
      co_await ww::NextFrame{};
      co_return;
    }
    // Assumed solved until a tile says otherwise. A true result is acted on at the next frame's
    // check, which then ends the loop, so one run pays once.
    Complete = true;
    for (auto& c : tiles_)
      for (auto& t : c)
        if (t && !t->CorrectLocation) Complete = false;
    co_await ww::NextFrame{};
  }
}

void ST_PuzzleDisplay::ShowCompletionDialog() {
  Show(objDialog);
  Show(objDialogRewardCoin);
  // Saturates, so a balance near the integer limit doesn't wrap.
  GlobalValue::SavedCoins(ww::mathf::SaturatingAdd(GlobalValue::SavedCoins(), kRewardCoins));
}

WW_COMPONENT(ST_PuzzleTile) {
  t.Field("TargetPosition", &ST_PuzzleTile::TargetPosition)
      .Field("Active", &ST_PuzzleTile::Active)
      .Field("CorrectLocation", &ST_PuzzleTile::CorrectLocation)
      .Field("ArrayLocation", &ST_PuzzleTile::ArrayLocation)
      .Field("GridLocation", &ST_PuzzleTile::GridLocation)
      .Field("myRenderer", &ST_PuzzleTile::myRenderer)
      .Field("myCollider", &ST_PuzzleTile::myCollider)
      .Op("Tap", &ST_PuzzleTile::Tap);
}

WW_COMPONENT(ST_PuzzleDisplay) {
  t.Field("PuzzleImage", &ST_PuzzleDisplay::PuzzleImage)
      .Field("PuzzleImage1", &ST_PuzzleDisplay::PuzzleImage1)
      .Field("PuzzleImage2", &ST_PuzzleDisplay::PuzzleImage2)
      .Field("PuzzleImage3", &ST_PuzzleDisplay::PuzzleImage3)
      .Field("PuzzleImage4", &ST_PuzzleDisplay::PuzzleImage4)
      .Field("PuzzleImage5", &ST_PuzzleDisplay::PuzzleImage5)
      .Field("PuzzleImage6", &ST_PuzzleDisplay::PuzzleImage6)
      .Field("imageBG", &ST_PuzzleDisplay::imageBG)
      .Field("spriteBG1", &ST_PuzzleDisplay::spriteBG1)
      .Field("spriteBG2", &ST_PuzzleDisplay::spriteBG2)
      .Field("spriteBG3", &ST_PuzzleDisplay::spriteBG3)
      .Field("spriteBG4", &ST_PuzzleDisplay::spriteBG4)
      .Field("spriteBG5", &ST_PuzzleDisplay::spriteBG5)
      .Field("spriteBG6", &ST_PuzzleDisplay::spriteBG6)
      .Field("Height", &ST_PuzzleDisplay::Height)
      .Field("Width", &ST_PuzzleDisplay::Width)
      .Field("PuzzleScale", &ST_PuzzleDisplay::PuzzleScale)
      .Field("PuzzlePosition", &ST_PuzzleDisplay::PuzzlePosition)
      .Field("SeperationBetweenTiles", &ST_PuzzleDisplay::SeperationBetweenTiles)
      .Field("Tile", &ST_PuzzleDisplay::Tile)
      .Field("DisplayPositions", &ST_PuzzleDisplay::DisplayPositions)
      .Field("Scale", &ST_PuzzleDisplay::Scale)
      .Field("Position", &ST_PuzzleDisplay::Position)
      .Field("Complete", &ST_PuzzleDisplay::Complete)
      .Field("Create", &ST_PuzzleDisplay::Create)
      .Field("objDialog", &ST_PuzzleDisplay::objDialog)
      .Field("objDialogRewardCoin", &ST_PuzzleDisplay::objDialogRewardCoin);
}

}  // namespace wallward
