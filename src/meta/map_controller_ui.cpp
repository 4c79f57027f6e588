/*
 * Keeps a page index and a strip offset in step and applies them to the strip and the dots.
 * Enabling the panel resets both and jumps to the stored world. Afterwards swipes and buttons
 * alike go through Next and Pre into ChangePage, which works out the new page at once but moves
 * the strip only after the fade has had time to cover it. `allowPressButton` is the lock that lets
 * one page change run at a time.
 */
#include "meta/map_controller_ui.h"

#include <algorithm>
#include <cmath>

#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "presentation/fades.h"
#include "presentation/sound_manager.h"

namespace wallward {

namespace {
// Serves as both the fade time and the wait before the strip moves; a wait shorter than the fade
// would show the jump.
constexpr float kFade = 0.15f;
}  // namespace

void MapControllerUI::OnEnable() {
  pressSeen_ = false;
  SetCurrentMap();
}

void MapControllerUI::SetCurrentMap() {
  // Both must be zeroed first, because SetCurrentWorld adds to them instead of setting them.
  newPosX = 0;
  currentPos = 0;
  // A page change cut short by closing the panel must not lock the buttons for good.
  allowPressButton = true;
  // With the flag at 1 the start world is the number of dots, which is the last page when each
  // page has a dot.
  const int w = ww::prefs().GetInt(keys::isFnishAndGoToNextGame, 0) == 1 ? int(Dots.size())
                                                                         : ww::prefs().GetInt(keys::currentWord, 0);
  SetCurrentWorld(w);
  PlayAmbient(w);
}

void MapControllerUI::SetCurrentWorld(int w) {
  // World 3 with a step of 720 gives index 2 and offset -1440. World 0, the default, gives -1 and
  // +720, and the clamps bring both back to the first page.
  currentPos += w - 1;
  newPosX -= step * float(w - 1);
  // std::clamp needs its lower bound not above the upper, so `howManyBlocks` must be at least 1
  // and `step` not negative.
  newPosX = std::clamp(newPosX, MinX(), 0.0f);
  // A start world past the last page shows the last page, and its dot.
  currentPos = std::clamp(currentPos, 0, std::max(0, howManyBlocks - 1));
  MoveStrip();
  RefreshDots();
}

void MapControllerUI::MoveStrip() {
  if (BlockLevel) BlockLevel->anchoredPosition.x = newPosX;
}

// Resets every dot before marking one, so the previous page needs no remembering. An index outside
// the row leaves none marked.
void MapControllerUI::RefreshDots() {
  for (auto& d : Dots) {
    if (!d) continue;
    d->color = ww::Color{1, 1, 1, 0.75f};
    if (auto* rt = d->rectTransform()) rt->sizeDelta = {15, 15};
  }
  if (currentPos >= 0 && currentPos < int(Dots.size()) && Dots[size_t(currentPos)]) {
    auto& d = Dots[size_t(currentPos)];
    d->color = ww::Color{1, 0.92f, 0.016f, 1};
    if (auto* rt = d->rectTransform()) rt->sizeDelta = {35, 35};
  }
}

void MapControllerUI::PlayAmbient(int w) {
  // Worlds 3, 6, 9, 12, 15 and 18 get snow. The test for w > 0 is needed because 0 % 3 is also 0.
  const bool snow = w > 0 && w % 3 == 0 && w <= 18;
  ww::ParticleSystem* on = snow ? particleSnow.get() : particleSpirits.get();
  ww::ParticleSystem* off = snow ? particleSpirits.get() : particleSnow.get();
  if (off) off->Stop();
  if (on) on->Restart();
}

// A press during a page change is dropped, not queued.
void MapControllerUI::Next() {
  if (allowPressButton) StartCoroutine(ChangePage(true));
}
void MapControllerUI::Pre() {
  if (allowPressButton) StartCoroutine(ChangePage(false));
}

ww::Routine MapControllerUI::ChangePage(bool next) {
  allowPressButton = false;
  const int dots = int(Dots.size());
  if (next) {
    // The exact comparison relies on steps that floats hold exactly: two steps of 720 from 0 give
    // precisely -1440, the limit for three pages.
    if (newPosX != MinX()) {
      currentPos += 1;
      newPosX -= step;
    } else {
      currentPos = 0;
      newPosX = 0;
    }
  } else if (newPosX == 0) {
    // Wraps from the first page to the last: three dots give index 2 and offset -1440. The number
    // of dots must equal `howManyBlocks`, since only the offset is clamped below.
    currentPos += dots - 1;
    newPosX -= step * float(dots - 1);
  } else {
    currentPos -= 1;
    newPosX += step;
  }
  newPosX = std::clamp(newPosX, MinX(), 0.0f);
  auto* fade = BlackScreenUI::instance.get();
  if (fade) fade->Show(kFade);
  co_await ww::WaitForSeconds(kFade);
  MoveStrip();
  // Looked up again because the black screen may have gone during the wait.
  if (auto* f = BlackScreenUI::instance.get()) f->Hide(kFade);
  RefreshDots();
  allowPressButton = true;
  // The index counts from 0 but worlds count from 1: page index 2 is world 3, which snows.
  PlayAmbient(currentPos + 1);
}

void MapControllerUI::Update() {
  auto& in = ww::input();
  if (in.GetMouseButtonDown()) {
    firstClickPos = in.mousePosition();
    pressSeen_ = true;
  }
  if (!in.GetMouseButtonUp()) return;
  // A release whose press came before the map opened (the press on the mode button
  // that opened it) is no swipe.
  if (!pressSeen_) return;
  pressSeen_ = false;
  secondClickPos = in.mousePosition();
  currentSwipe = secondClickPos - firstClickPos;
  const float len = std::sqrt(currentSwipe.x * currentSwipe.x + currentSwipe.y * currentSwipe.y);
  // Drops taps, and with a positive minimum also keeps a zero length out of the divisions below.
  if (len < minSwipeLength) return;
  const float x = currentSwipe.x / len, y = currentSwipe.y / len;
  // Accepts only drags within 30 degrees of horizontal. A drag of (-40, 10) has length about 41.2,
  // so x is -0.97 and y is 0.24: it passes and turns to the next page.
  if (y <= -0.5f || y >= 0.5f) return;
  SoundManager::PlaySfx(swipeSound, 0.5f);
  if (x < 0) Next();
  else Pre();
}

void MapControllerUI::OpenUnlockWorld(bool open) {
  if (auto* sound = SoundManager::Instance.get()) open ? sound->NotEnoughCoinSound() : sound->ClickBut();
  if (objMapDialog) objMapDialog->SetActive(open);
}

// `pressSeen_` is left unregistered, being reset on each enabling.
WW_COMPONENT(MapControllerUI) {
  t.Field("BlockLevel", &MapControllerUI::BlockLevel)
      .Field("howManyBlocks", &MapControllerUI::howManyBlocks)
      .Field("step", &MapControllerUI::step)
      .Field("Dots", &MapControllerUI::Dots)
      .Field("newPosX", &MapControllerUI::newPosX)
      .Field("currentPos", &MapControllerUI::currentPos)
      .Field("particleSpirits", &MapControllerUI::particleSpirits)
      .Field("particleSnow", &MapControllerUI::particleSnow)
      .Field("minSwipeLength", &MapControllerUI::minSwipeLength)
      .Field("swipeSound", &MapControllerUI::swipeSound)
      .Field("firstClickPos", &MapControllerUI::firstClickPos)
      .Field("secondClickPos", &MapControllerUI::secondClickPos)
      .Field("currentSwipe", &MapControllerUI::currentSwipe)
      .Field("allowPressButton", &MapControllerUI::allowPressButton)
      .Field("objMapDialog", &MapControllerUI::objMapDialog)
      .Op("Next", &MapControllerUI::Next)
      .Op("Pre", &MapControllerUI::Pre)
      .Op("SetCurrentMap", &MapControllerUI::SetCurrentMap)
      .Op("OpenUnlockWorld", &MapControllerUI::OpenUnlockWorld);
}

}  // namespace wallward
