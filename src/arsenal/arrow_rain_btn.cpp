/*
 * Runs the button that calls down a rain of arrows and shows its charge. Start sets the first
 * deadline; each Update compares the controller's shooting state with the one last seen, begins a
 * new charge when a volley ends, and redraws the button, fill and countdown. A press goes through
 * Shoot, which relies on the same readiness test as the display.
 */
#include "arsenal/arrow_rain_btn.h"

#include <algorithm>
#include <cmath>

#include "arsenal/arrow_rain_controller.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"

namespace wallward {

namespace {
bool Rains() {
  const ArrowRainController* rain = ArrowRainController::Instance.get();
  return rain && rain->isShooting;
}
}  // namespace

void ArrowRainBtn::Start() {
  auto& prefs = ww::prefs();
  if (prefs.GetInt(keys::isPlayEpicGameMode, 0) == 1 || prefs.GetInt(keys::isMinigameDodge, 0) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  // The charge is kept as a point in game time, so nothing has to be counted down each frame.
  readyAt_ = ww::Time::time() + firstCharge;
  chargeLength_ = firstCharge;
  wasShooting_ = Rains();
  Show();
}

void ArrowRainBtn::Update() {
  // The charge starts over when a volley has fallen, whoever started it.
  const bool shooting = Rains();
  // Only the change from shooting to not shooting counts, so the deadline is set once per volley.
  if (wasShooting_ && !shooting) {
    readyAt_ = ww::Time::time() + cooldown;
    chargeLength_ = cooldown;
  }
  wasShooting_ = shooting;
  Show();
}

bool ArrowRainBtn::IsReady() const {
  if (!ArrowRainController::Instance || Rains()) return false;
  if (ww::prefs().GetInt(keys::isGameEnd, 0) != 0) return false;
  // Before the battle starts and after it is decided the sky stays clear.
  if (const GameManager* gm = GameManager::Instance.get(); gm && gm->State != GameState::Playing) return false;
  return SecondsLeft() <= 0;
}

float ArrowRainBtn::SecondsLeft() const { return float(std::max(0.0, readyAt_ - ww::Time::time())); }

float ArrowRainBtn::ChargeLeft() const {
  if (Rains()) return 1;
  // With a length of 20 and 5 seconds left this gives 0.25; a length of 0 counts as charged and
  // avoids the division.
  return chargeLength_ > 0 ? std::clamp(SecondsLeft() / chargeLength_, 0.f, 1.f) : 0.f;
}

void ArrowRainBtn::Shoot() {
  if (!IsReady()) return;
  ArrowRainController::Instance->Shoot();
  // Noted at once, so a volley that ends before the next Update still starts the charge.
  wasShooting_ = Rains();
}

void ArrowRainBtn::Show() {
  const bool ready = IsReady();
  if (button) button->SetInteractable(ready);
  if (cooldownFill) cooldownFill->fillAmount = ready ? 0.f : ChargeLeft();
  if (cooldownText) {
    const float left = SecondsLeft();
    // Rounds up, so 2.4 shows 3; the small offset keeps 3.00005 from showing 4.
    cooldownText->text = !ready && !Rains() && left > 0 ? std::to_string(int(std::ceil(left - 1e-4f))) : "";
  }
}

WW_COMPONENT(ArrowRainBtn) {
  t.Field("button", &ArrowRainBtn::button)
      .Field("cooldownFill", &ArrowRainBtn::cooldownFill)
      .Field("cooldownText", &ArrowRainBtn::cooldownText)
      .Field("firstCharge", &ArrowRainBtn::firstCharge)
      .Field("cooldown", &ArrowRainBtn::cooldown)
      .Op("Shoot", &ArrowRainBtn::Shoot);
}

}  // namespace wallward
