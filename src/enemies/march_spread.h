#pragma once
// Enemies of one kind do not march in lockstep: each copy walks a little faster or
// slower than its kind, starts a little further or nearer, and swings its legs out of
// step with the one before. The spread comes from the run's seed and the order in
// which the copies came out, not from the run's random stream, so every other draw of
// the battle stays as it was; over a wave the pace averages to the kind's own.
#include <cstdint>

#include "platform/component.h"

namespace wallward {

class Enemy;

struct MarchStep {
  float speedFactor = 1;  // times the kind's walking speed
  float phase = 0;        // of the walk cycle, 0..1
  float shift = 0;        // world units along the lane, at the spawn point
};

// The step of the `index`-th copy to come out in a run with this seed. Consecutive
// indices are spread evenly over the ranges (a low-discrepancy sequence), so any run
// of copies averages to factor 1 within a few per cent of the spread.
MarchStep MarchStepFor(uint64_t seed, uint64_t index);

inline constexpr float kMarchSpeedSpread = 0.08f;  // ± fraction of the walking speed
inline constexpr float kMarchShiftSpread = 0.25f;  // ± world units

// Put by the wave spawner on each copy it sends out, with the copy's number; the
// enemy applies it when it starts (its pace and place), and once its walk begins the
// walk cycle moves to its phase.
class MarchSpread : public ww::Component {
 public:
  void Assign(uint64_t index);
  void Apply(Enemy& enemy);
  void Update() override;
  const MarchStep& step() const { return step_; }
  uint64_t index() const { return index_; }
  bool phased() const { return phased_; }

 private:
  Enemy* enemy_ = nullptr;
  MarchStep step_;
  uint64_t index_ = 0;
  bool phased_ = false;
};

}  // namespace wallward
