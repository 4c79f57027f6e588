#pragma once
// The one seeded random source of a run, so that tests and replays repeat exactly.
#include <cstdint>
#include <random>

namespace ww {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed), seed_(seed) {}
  void Seed(uint64_t s) {
    gen_.seed(s);
    seed_ = s;
  }
  uint64_t seed() const { return seed_; }
  // A float in [a, b], both ends included.
  float Range(float a, float b);
  // An integer in [a, b), the upper bound excluded; returns a when b <= a.
  int Range(int a, int b);
  float value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
  uint64_t seed_;
};

}  // namespace ww
