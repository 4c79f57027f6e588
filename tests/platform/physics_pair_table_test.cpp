#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/physics_pair_table.h"

using ww::physics_detail::PairTable;

namespace {

// Passes of a crowd against a plain map: what each touch answers, which pairs a pass takes
// out for not being found again, and what is left (the pass's last bit must tell a pair
// found now from one found in the last pass, pass after pass). Few distinct keys in a table that grows
// and shrinks make long runs that wrap around its end, where taking one out must move the
// right neighbours back.
TEST(PairTableTest, PassesAgreeWithAMap) {
  struct Case {
    const char* name;
    uint32_t slots;  // keys are (owner << 32 | other) of this many slots
    int touchesPerPass;
  };
  const Case cases[] = {{"few keys, dense", 6, 20}, {"a crowd", 40, 300}, {"mostly new", 400, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rnd(7);
    PairTable table;
    std::map<uint64_t, uint64_t> model;  // key -> last pass
    for (uint64_t pass = 1; pass <= 400; ++pass) {
      const int touches = int(rnd() % uint32_t(c.touchesPerPass + 1));
      for (int i = 0; i < touches; ++i) {
        const uint64_t key = uint64_t(rnd() % c.slots) << 32 | (rnd() % c.slots);
        auto it = model.find(key);
        const PairTable::Mark want = it == model.end()    ? PairTable::Mark::New
                                     : it->second == pass ? PairTable::Mark::Again
                                                          : PairTable::Mark::Kept;
        ASSERT_EQ(table.Touch(key, pass), want) << "pass " << pass;
        model[key] = pass;
      }
      std::vector<uint64_t> gone, wantGone;
      for (auto it = model.begin(); it != model.end();)
        if (it->second != pass) wantGone.push_back(it->first), it = model.erase(it);
        else ++it;
      table.TakeStale(pass, wantGone.size(), [&](uint64_t key) { gone.push_back(key); });
      std::sort(gone.begin(), gone.end());
      ASSERT_EQ(gone, wantGone) << "pass " << pass;
      ASSERT_EQ(table.size(), model.size());
      // Every pair left is still found where a probe from its home looks.
      for (const auto& [key, last] : model) ASSERT_EQ(table.Touch(key, pass), PairTable::Mark::Again);
    }
  }
}

TEST(PairTableTest, TakingOutOneSlotsPairsLeavesTheOthers) {
  PairTable table;
  for (uint64_t a = 0; a < 20; ++a)
    for (uint64_t b = 0; b < 20; ++b) table.Touch(a << 32 | b, 1);
  for (uint64_t b = 0; b < 20; ++b) table.Erase(uint64_t(7) << 32 | b);
  for (uint64_t a = 0; a < 20; ++a) table.Erase(a << 32 | 7);
  EXPECT_EQ(table.size(), 361u);
  EXPECT_EQ(table.Touch(uint64_t(7) << 32 | 3, 2), PairTable::Mark::New);
  EXPECT_EQ(table.Touch(uint64_t(3) << 32 | 7, 2), PairTable::Mark::New);
  for (uint64_t a = 0; a < 20; ++a) {
    for (uint64_t b = 0; b < 20; ++b) {
      if (a != 7 && b != 7) {
        ASSERT_EQ(table.Touch(a << 32 | b, 2), PairTable::Mark::Kept) << a << " " << b;
      }
    }
  }
  table.Erase(uint64_t(6) << 32 | 3);
  table.Erase(uint64_t(6) << 32 | 3);  // twice: nothing more goes
  EXPECT_EQ(table.size(), 362u);
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Touch(uint64_t(1) << 32 | 1, 3), PairTable::Mark::New);
}

}  // namespace
