#include "enemies/march_spread.h"

#include <cmath>

#include "enemies/enemy.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/reflection.h"

namespace wallward {

namespace {
uint64_t Mix(uint64_t x) {  // splitmix64's finaliser
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
float Unit(uint64_t x) { return float(x >> 40) / float(1ull << 24); }  // [0, 1)
// The fractional part of a + i·step: evenly spread over [0, 1) for any run of i.
float Spread(float start, float step, uint64_t i) {
  const double v = double(start) + double(step) * double(i);
  return float(v - std::floor(v));
}
}  // namespace

MarchStep MarchStepFor(uint64_t seed, uint64_t index) {
  const uint64_t h = Mix(seed);
  MarchStep s;
  // Three different irrational steps, so pace, place and phase do not move together.
  s.speedFactor = 1 + kMarchSpeedSpread * (2 * Spread(Unit(h), 0.6180340f, index) - 1);
  s.shift = kMarchShiftSpread * (2 * Spread(Unit(Mix(h + 1)), 0.4142136f, index) - 1);
  s.phase = Spread(Unit(Mix(h + 2)), 0.7548777f, index);
  return s;
}

void MarchSpread::Assign(uint64_t index) {
  index_ = index;
  step_ = MarchStepFor(ww::random().seed(), index);
}

void MarchSpread::Apply(Enemy& enemy) {
  enemy_ = &enemy;
  enemy.movement.moveSpeed = enemy.movement.walkSpeed * step_.speedFactor;
  ww::Vec3 p = enemy.transform().position();
  enemy.transform().setPosition(ww::Vec3{p.x + step_.shift, p.y, p.z});
  phased_ = false;
}

void MarchSpread::Update() {
  if (phased_ || !enemy_) return;
  ww::Animator* anim = enemy_->anim.get();
  if (!anim || enemy_->enemyState == ENEMYSTATE::DEATH) {
    phased_ = true;
    return;
  }
  // The walk cycle has no events, so moving into it skips nothing the rules hear.
  if (anim->IsInState("Walk")) {
    anim->Play("Walk", step_.phase);
    phased_ = true;
  }
}

WW_COMPONENT(MarchSpread) {}

}  // namespace wallward
