/*
 * Makes a booster button explain itself: a glow pulses while the gauge is full, and a tap that the
 * button cannot accept brings up a short rising hint with the reason. Update drives both, asking
 * TappedHere for the tap and WhyNothing for the text, then ageing the hint through PlaceHint.
 * Sizes, colours and the hint's position are always computed from the values Awake remembered, so
 * changes do not pile up from frame to frame.
 */
#include "battle_ui/booster_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arsenal/archer_manager.h"
#include "core/pref_keys.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"

namespace wallward {

namespace {
ww::RectTransform* PlacementOf(const ww::Component* c) {
  return c ? c->gameObject()->GetComponent<ww::RectTransform>() : nullptr;
}
// Falls back to English when no Portuguese text is set. It returns a reference to one of its
// arguments, so they must outlive the result.
const std::string& InLanguage(const std::string& english, const std::string& portuguese) {
  return !portuguese.empty() && ww::platform().isPortuguese() ? portuguese : english;
}
}  // namespace

void BoosterLook::Awake() {
  if (ww::RectTransform* rt = PlacementOf(glow.get())) glowSize_ = rt->sizeDelta;
  if (glow) glowColor_ = glow->color;
  if (ww::RectTransform* rt = PlacementOf(hint.get())) hintAt_ = rt->anchoredPosition;
  if (hint) {
    hintColor_ = hint->color;
    hintOutline_ = hint->outlineColor;
    hint->gameObject()->SetActive(false);
  }
  looked_ = true;
}

void BoosterLook::OnDisable() {
  hintLeft_ = 0;
  if (hint) hint->gameObject()->SetActive(false);
}

bool BoosterLook::ready() const { return gauge && gauge->fillAmount >= 1; }

// Empty means that no hint is due. Slowed time counts as such, so the half speed of the open boost
// panel keeps the hint quiet. A gauge still charging is reported ahead of a lack of enemies.
std::string BoosterLook::WhyNothing() const {
  if (!button || button->IsInteractable() || !button->enabled()) return {};
  if (ww::prefs().GetInt(keys::isGameEnd, 0) != 0 || ww::Time::timeScale() < 1) return {};
  if (!ready()) return InLanguage(chargingText, chargingTextPortuguese);
  const ArcherManager* archers = ArcherManager::Instance.get();
  if (archers && !archers->EnemyPresent()) return InLanguage(noEnemyText, noEnemyTextPortuguese);
  return {};
}

bool BoosterLook::TappedHere() const {
  const ww::Input& in = ww::input();
  if (!in.GetMouseButtonUp()) return false;
  const ww::Graphic* hit = ww::ui::HitTest(in.mousePosition());
  // The hit graphic may be a child, such as a label, so the walk goes up its parents until it
  // meets this object.
  for (const ww::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t == &transform()) return true;
  return false;
}

void BoosterLook::ShowHint(const std::string& why) {
  if (!hint) return;
  hint->text = why;
  hintLeft_ = hintTime;
  hint->gameObject()->SetActive(true);
  PlaceHint();
}

void BoosterLook::PlaceHint() {
  const float age = hintTime - hintLeft_;
  if (ww::RectTransform* rt = PlacementOf(hint.get()))
    rt->anchoredPosition = hintAt_ + ww::Vec2{0, hintRise * std::clamp(age / std::max(hintTime, 0.01f), 0.f, 1.f)};
  // The fade fills the last 0.4 seconds, or the whole time of a shorter hint. With hintTime 2 and
  // 0.2 left, the hint has risen 0.9 of hintRise and its alpha is halved.
  const float fade = std::min(0.4f, hintTime);
  const float a = fade > 0 && hintLeft_ < fade ? std::max(0.f, hintLeft_ / fade) : 1.f;
  hint->color = ww::Color{hintColor_.r, hintColor_.g, hintColor_.b, hintColor_.a * a};
  hint->outlineColor = ww::Color{hintOutline_.r, hintOutline_.g, hintOutline_.b, hintOutline_.a * a};
}

void BoosterLook::Update() {
  if (!looked_) Awake();
  if (glow) {
    const bool on = ready();
    if (glow->gameObject()->activeSelf() != on) glow->gameObject()->SetActive(on);
    // k swings from 0 to 1 and back once per period. A quarter of the way in it is 0.5, which adds
    // half of pulseGrow to the size and scales the alpha by 0.775.
    if (on) {
      // Real time: the glow keeps pulsing while the battle runs slowed.
      const float k = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * float(ww::Time::unscaledTime()) /
                                             std::max(pulsePeriod, 0.05f));
      if (ww::RectTransform* rt = PlacementOf(glow.get())) rt->sizeDelta = glowSize_ + ww::Vec2{1, 1} * (pulseGrow * k);
      glow->color = ww::Color{glowColor_.r, glowColor_.g, glowColor_.b, glowColor_.a * (0.55f + 0.45f * k)};
    }
  }
  if (TappedHere()) {
    const std::string why = WhyNothing();
    if (!why.empty()) ShowHint(why);
  }
  if (hintLeft_ > 0) {
    hintLeft_ -= ww::Time::unscaledDeltaTime();
    if (hintLeft_ <= 0) {
      hintLeft_ = 0;
      if (hint) hint->gameObject()->SetActive(false);
    } else if (hint) {
      PlaceHint();
    }
  }
}

WW_COMPONENT(BoosterLook) {
  t.Field("gauge", &BoosterLook::gauge)
      .Field("button", &BoosterLook::button)
      .Field("glow", &BoosterLook::glow)
      .Field("hint", &BoosterLook::hint)
      .Field("pulsePeriod", &BoosterLook::pulsePeriod)
      .Field("pulseGrow", &BoosterLook::pulseGrow)
      .Field("hintTime", &BoosterLook::hintTime)
      .Field("hintRise", &BoosterLook::hintRise)
      .Field("chargingText", &BoosterLook::chargingText)
      .Field("noEnemyText", &BoosterLook::noEnemyText)
      .Field("chargingTextPortuguese", &BoosterLook::chargingTextPortuguese)
      .Field("noEnemyTextPortuguese", &BoosterLook::noEnemyTextPortuguese);
}

}  // namespace wallward
