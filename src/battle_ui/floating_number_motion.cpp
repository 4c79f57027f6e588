#include "battle_ui/floating_number_motion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "enemies/enemy_seams.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"
#include "presentation/floating_text.h"

namespace wallward {

namespace {
// The whole text as a number, or false when it is something else ("MISS", "+500").
bool AsNumber(const std::string& s, float& out) {
  if (s.empty() || s[0] == '+') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
ww::Text* TextOf(const FloatingText* f) { return f ? f->floatingText.get() : nullptr; }
constexpr float kSameSpot = 0.05f;  // world units
}  // namespace

// The outline is the template's: the fade changes it, and showing a message does not restore it.
void FloatingNumberMotion::Awake() {
  text_ = gameObject()->GetComponent<FloatingText>();
  if (ww::Text* t = TextOf(text_)) baseOutline_ = t->outlineColor;
}

const void* FloatingNumberMotion::owner() const { return text_ ? text_->owner : nullptr; }

std::vector<FloatingNumberMotion*>& FloatingNumberMotion::Shown() {
  static std::vector<FloatingNumberMotion*> shown;
  return shown;
}

void FloatingNumberMotion::OnEnable() {
  if (!text_) Awake();
  Shown().push_back(this);
  Begin();
}

void FloatingNumberMotion::OnDisable() { std::erase(Shown(), this); }
void FloatingNumberMotion::OnDestroy() { std::erase(Shown(), this); }

void FloatingNumberMotion::Begin() {
  live_ = false;
  if (!text_ || !TextOf(text_)) return;
  anchor_ = text_->currentPos;
  baseColor_ = TextOf(text_)->color;
  shownFrame_ = ww::Time::frameCount();
  age_ = 0;
  retireLeft_ = -1;
  lane_ = 0;
  live_ = true;
  if (MergeIntoNeighbour() || MergeIntoOwnersLast()) return;
  MakeRoomAmongOwners();
  TakeFreeLane();
  Place();
}

bool FloatingNumberMotion::MergeIntoNeighbour() {
  ww::Text* mine = TextOf(text_);
  float value = 0;
  if (!AsNumber(mine->text, value)) return false;
  for (auto* other : Shown()) {
    if (other == this || !other->live_ || other->shownFrame_ != shownFrame_) continue;
    ww::Text* theirs = TextOf(other->text_);
    float sum = 0;
    if (!theirs || !AsNumber(theirs->text, sum)) continue;
    if ((other->anchor_ - anchor_).Length() > kSameSpot || theirs->fontSize != mine->fontSize ||
        !(other->baseColor_ == baseColor_))
      continue;
    theirs->text = ShortestDecimal(sum + value);
    live_ = false;
    gameObject()->SetActive(false);  // leaves Shown(): stop iterating at once
    return true;
  }
  return false;
}

bool FloatingNumberMotion::MergeIntoOwnersLast() {
  if (!owner()) return false;
  ww::Text* mine = TextOf(text_);
  float value = 0;
  if (!AsNumber(mine->text, value)) return false;
  // The youngest number about the same enemy, if it is young enough and alike.
  FloatingNumberMotion* last = nullptr;
  for (auto* other : Shown())
    if (other != this && other->live_ && !other->makingRoom() && other->owner() == owner() &&
        (!last || other->age_ < last->age_))
      last = other;
  if (!last || last->age_ > mergeWindow) return false;
  ww::Text* theirs = TextOf(last->text_);
  float sum = 0;
  if (!theirs || !AsNumber(theirs->text, sum) || theirs->fontSize != mine->fontSize ||
      !(last->baseColor_ == baseColor_))
    return false;
  theirs->text = ShortestDecimal(sum + value);
  live_ = false;
  gameObject()->SetActive(false);
  return true;
}

void FloatingNumberMotion::MakeRoomAmongOwners() {
  if (!owner()) return;
  std::vector<FloatingNumberMotion*> steady, leaving;
  for (auto* other : Shown())
    if (other != this && other->live_ && other->owner() == owner())
      (other->makingRoom() ? leaving : steady).push_back(other);
  std::sort(steady.begin(), steady.end(),
            [](const FloatingNumberMotion* a, const FloatingNumberMotion* b) { return a->age_ > b->age_; });
  const size_t keep = size_t(std::max(1, maxPerOwner)) - 1;  // this one joins them
  for (size_t i = 0; steady.size() - i > keep; ++i) {
    steady[i]->retireLeft_ = std::max(0.01f, quickFade);
    leaving.push_back(steady[i]);
  }
  // At most one number fading out beside the steady ones, the one that began last: any
  // other goes at once.
  std::sort(leaving.begin(), leaving.end(), [](const FloatingNumberMotion* a, const FloatingNumberMotion* b) {
    return a->retireLeft_ > b->retireLeft_;
  });
  for (size_t i = 1; i < leaving.size(); ++i) {
    leaving[i]->live_ = false;
    leaving[i]->gameObject()->SetActive(false);
  }
}

float FloatingNumberMotion::LineHeightWorld() const {
  const ww::Text* t = TextOf(text_);
  const float size = t ? float(t->fontSize) : 30.f;
  float canvasScale = 1;
  if (const ww::Canvas* c = gameObject()->GetComponentInParent<ww::Canvas>()) canvasScale = c->scaleFactor();
  ww::Vec2 a, b;
  if (!FloatingTextManager::WorldToScreen(anchor_, a) ||
      !FloatingTextManager::WorldToScreen(anchor_ + ww::Vec2{0, 1}, b))
    return 0.5f;
  const float pixelsPerUnit = std::fabs(b.y - a.y);
  return pixelsPerUnit > 0 ? size * lineSpacing * canvasScale / pixelsPerUnit : 0.5f;
}

ww::Vec2 FloatingNumberMotion::LaneOffset() const {
  // Up to `lanesUp` lines straight above the spot, then the same lines a number's width
  // to the right, then to the left, and so on.
  const int up = std::max(1, lanesUp);
  const int column = lane_ / up;
  const float side = column == 0 ? 0.f : (column % 2 == 1 ? 1.f : -1.f) * float((column + 1) / 2);
  return {side * line_ * 1.6f, float(lane_ % up) * line_};
}

ww::Vec2 FloatingNumberMotion::Risen() const {
  // Every number rises at the same steady pace, so two that start apart stay apart.
  const float k = lifeTime > 0 ? std::clamp(age_ / lifeTime, 0.f, 1.f) : 1.f;
  return {0, rise * k};
}

void FloatingNumberMotion::TakeFreeLane() {
  line_ = LineHeightWorld();
  std::vector<ww::Vec2> others;
  for (auto* other : Shown())
    if (other != this && other->live_) others.push_back(other->text_->currentPos);
  const int limit = std::max(1, lanesUp) * 5;
  for (lane_ = 0; lane_ < limit; ++lane_) {
    const ww::Vec2 at = anchor_ + LaneOffset();
    const bool clear = std::none_of(others.begin(), others.end(), [&](ww::Vec2 o) {
      return std::fabs(o.y - at.y) < line_ * 0.98f && std::fabs(o.x - at.x) < line_ * 1.55f;
    });
    if (clear) return;
  }
  lane_ = 0;  // a crowd too thick to avoid: at least start on the spot
}

void FloatingNumberMotion::Place() {
  lastWritten_ = anchor_ + LaneOffset() + Risen();
  text_->currentPos = lastWritten_;
  if (ww::Text* t = TextOf(text_)) {
    const float left = lifeTime - age_;
    float alpha = fadeTime > 0 && left < fadeTime ? std::max(0.f, left / fadeTime) : 1.f;
    if (makingRoom()) alpha = std::min(alpha, std::max(0.f, retireLeft_ / std::max(0.01f, quickFade)));
    t->color = ww::Color{baseColor_.r, baseColor_.g, baseColor_.b, baseColor_.a * alpha};
    t->outlineColor = ww::Color{baseOutline_.r, baseOutline_.g, baseOutline_.b, baseOutline_.a * alpha};
  }
}

void FloatingNumberMotion::Update() {
  if (!text_) return;
  // The pool hands out texts in turn, live ones too: a new message means a new start.
  if (!live_ || !(text_->currentPos == lastWritten_)) {
    Begin();
    if (!live_) return;
  }
  age_ += ww::Time::deltaTime();
  if (makingRoom()) retireLeft_ -= ww::Time::deltaTime();
  if (age_ >= lifeTime || (makingRoom() && retireLeft_ <= 0)) {
    live_ = false;
    gameObject()->SetActive(false);
    return;
  }
  Place();
}

WW_COMPONENT(FloatingNumberMotion) {
  t.Field("lifeTime", &FloatingNumberMotion::lifeTime)
      .Field("fadeTime", &FloatingNumberMotion::fadeTime)
      .Field("rise", &FloatingNumberMotion::rise)
      .Field("lineSpacing", &FloatingNumberMotion::lineSpacing)
      .Field("lanesUp", &FloatingNumberMotion::lanesUp)
      .Field("mergeWindow", &FloatingNumberMotion::mergeWindow)
      .Field("maxPerOwner", &FloatingNumberMotion::maxPerOwner)
      .Field("quickFade", &FloatingNumberMotion::quickFade);
}

}  // namespace wallward
