/*
 * Counts frame times in bins, one histogram per part of the frame, and answers from the counts
 * instead of stored samples. Add files each time through BinOf, Percentile walks the counts upward
 * and returns a time through BinMiddle, and Lines formats the results as text. Bins widen by a
 * constant factor, so the relative error stays alike for short and long frames.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ww {

namespace {
constexpr double kFirst = 1e-6;  // the lowest bin's lower edge, in seconds
const double kStep = std::log(1.01);

// Made while the program's statics start, before main.
const FrameStats::Clock::time_point kProcessStart = FrameStats::Clock::now();

std::string Ms(double seconds) {
  char buf[32];
  const double ms = seconds * 1000;
  std::snprintf(buf, sizeof buf, ms < 10 ? "%.2f" : ms < 100 ? "%.1f" : "%.0f", ms);
  return buf;
}
}  // namespace

FrameStats::Clock::time_point ProcessStart() { return kProcessStart; }

// 0.016 s is 16000 times kFirst and log(16000) / kStep is about 972.9, so it lands in bin 972,
// whose middle is about 0.01594 s.
int FrameStats::BinOf(double seconds) {
  // The negated test also sends NaN to bin 0, along with zero and negative times.
  if (!(seconds > kFirst)) return 0;
  return std::min(kBins - 1, int(std::log(seconds / kFirst) / kStep));
}

double FrameStats::BinMiddle(int bin) { return kFirst * std::exp((double(bin) + 0.5) * kStep); }

void FrameStats::Add(const FrameTimes& t) {
  const Clock::time_point now = Clock::now();
  if (frames_ == 0) {
    first_ = now;
    for (auto& b : bins_) b.assign(kBins, 0);
  }
  last_ = now;
  ++frames_;
  const double parts[kParts] = {t.update, t.physics, t.drawing, t.total()};
  for (int p = 0; p < kParts; ++p) ++bins_[size_t(p)][size_t(BinOf(parts[p]))];
}

double FrameStats::MeanFps() const {
  const double span = std::chrono::duration<double>(last_ - first_).count();
  // Time runs between frames, so 61 frames span 60 intervals; a single frame has no span and gives
  // 0.
  return frames_ > 1 && span > 0 ? double(frames_ - 1) / span : 0;
}

double FrameStats::Percentile(Part part, double share) const {
  if (frames_ == 0) return 0;
  const auto& bins = bins_[size_t(part)];
  // The smallest time with at least `share` of the frames at or below it.
  const double wanted = std::max(1.0, std::ceil(share * double(frames_) - 1e-9));
  // With 200 frames and a share of 0.95, wanted is 190, and the walk stops at the bin where the
  // running count reaches it.
  double seen = 0;
  for (int b = 0; b < kBins; ++b) {
    seen += bins[size_t(b)];
    if (seen >= wanted) return b == 0 ? 0 : BinMiddle(b);  // the lowest bin holds the frames without the part
  }
  return BinMiddle(kBins - 1);
}

std::vector<std::string> FrameStats::Lines(size_t switches) const {
  std::vector<std::string> out;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%ld frames, %.1f fps mean", frames_, MeanFps());
  out.push_back(buf);
  out.push_back("frame time ms, p50 / p95 / p99:");
  const char* names[kParts] = {"update", "physics", "drawing", "whole frame"};
  for (Part p : {Total, Update, Physics, Drawing})
    out.push_back(std::string("  ") + names[p] + " " + Ms(Percentile(p, 0.5)) + " / " + Ms(Percentile(p, 0.95)) +
                  " / " + Ms(Percentile(p, 0.99)));
  if (startupSeconds >= 0) out.push_back("start-up to the first frame: " + Ms(startupSeconds) + " ms");
  // With five switches and a limit of two, i starts at 3; the default limit shows them all.
  for (size_t i = switches_.size() - std::min(switches, switches_.size()); i < switches_.size(); ++i) {
    const Switch& s = switches_[i];
    out.push_back((s.from.empty() ? "first scene \"" + s.to : "scene switch \"" + s.from + "\" to \"" + s.to) +
                  "\": " + Ms(s.seconds) + " ms");
  }
  return out;
}

}  // namespace ww
