#pragma once
// The trigger pairs that touched in the last pass, kept from one pass to the next.
// A pile of fliers keeps a thousand pairs a step, nearly all of them the last step's:
// each one found again is one probe here, and only the pairs that began or ended are
// ordered for their handlers. Used by the physics world only.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ww::physics_detail {

// Keys are (owner slot << 32 | other slot), slots below 2^31. A pass touches the pairs it
// finds and then takes out those it did not find (`TakeStale`), so that every pair in the
// table was found by this pass or the last: one bit of the pass number tells them apart,
// and an entry is one word (the table of a pile of fliers fits the first-level cache).
class PairTable {
 public:
  enum class Mark { Again, Kept, New };  // found earlier in this pass, found in the last one, not found before

  size_t size() const { return count_; }

  // The pair `key` touches in pass `pass`.
  Mark Touch(uint64_t key, uint64_t pass) {
    if ((count_ + 1) * 4 > entries_.size() * 3) Grow();
    const uint64_t bit = pass & 1u;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      uint64_t& e = entries_[i];
      if (e >> 1 == key) {
        if ((e & 1u) == bit) return Mark::Again;
        e ^= 1u;
        return Mark::Kept;
      }
      if (e == kEmpty) {
        e = key << 1 | bit;
        ++count_;
        return Mark::New;
      }
    }
  }

  // Takes out the `stale` pairs pass `pass` did not find, handing each key to `take`. The
  // walk over the table stops at the last of them and has no branch on the entries: whether
  // an entry is free is a coin toss.
  template <class Take>
  void TakeStale(uint64_t pass, size_t stale, Take&& take) {
    const uint64_t bit = pass & 1u;
    // Never shrunk: sizing it again each pass would clear the whole length every time.
    if (picked_.size() < entries_.size()) picked_.resize(entries_.size());
    size_t n = 0;
    for (size_t i = 0; i < entries_.size() && n < stale; ++i) {
      const uint64_t e = entries_[i];
      picked_[n] = e >> 1;
      n += size_t(e != kEmpty) & size_t((e & 1u) != bit);
    }
    for (size_t k = 0; k < n; ++k) {
      Erase(picked_[k]);
      take(picked_[k]);
    }
  }

  void Erase(uint64_t key) {
    if (entries_.empty()) return;
    size_t i = Home(key);
    for (; entries_[i] >> 1 != key; i = (i + 1) & mask_)
      if (entries_[i] == kEmpty) return;
    // Later entries of the run move back into the hole when their home allows it, so that
    // every entry stays reachable from its home without markers for taken-out ones.
    for (size_t j = i;;) {
      j = (j + 1) & mask_;
      if (entries_[j] == kEmpty) break;
      const size_t h = Home(entries_[j] >> 1);
      const bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (stays) continue;
      entries_[i] = entries_[j];
      i = j;
    }
    entries_[i] = kEmpty;
    --count_;
  }

  void Clear() {
    entries_.assign(entries_.size(), kEmpty);
    count_ = 0;
  }

 private:
  static constexpr uint64_t kEmpty = UINT64_MAX;  // no key shifted by one reads so

  size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }

  void Grow() {
    std::vector<uint64_t> old;
    old.swap(entries_);
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
    entries_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64 - unsigned(std::countr_zero(capacity));
    count_ = 0;
    for (uint64_t e : old) {
      if (e == kEmpty) continue;
      size_t i = Home(e >> 1);
      while (entries_[i] != kEmpty) i = (i + 1) & mask_;
      entries_[i] = e;
      ++count_;
    }
  }

  std::vector<uint64_t> entries_;  // key << 1 | the last bit of the pass that last found it
  std::vector<uint64_t> picked_;
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};

}  // namespace ww::physics_detail
