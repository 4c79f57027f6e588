#include "platform/random.h"

namespace ww {

float Random::Range(float a, float b) {
  // 2^24 + 1 evenly spaced steps so that both ends can come out.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t k = uint32_t(gen_() % (uint64_t(kSteps) + 1));
  float t = float(double(k) / double(kSteps));
  return a + (b - a) * t;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(gen_() % span));
}

}  // namespace ww
