#pragma once
// Frame times as a player feels them: how long each frame's update, physics and drawing
// took, as percentiles over a session, and how long scene switches and start-up took.
// Collected only while enabled (--stats, or F3 in a window).
#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace ww {

// The parts of one frame, in seconds. Update is everything the frame did besides physics
// and drawing (input, Start, Update, routines, LateUpdate, destroying, a scene switch).
struct FrameTimes {
  double update = 0, physics = 0, drawing = 0;
  double total() const { return update + physics + drawing; }
};

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  bool enabled = false;

  void Add(const FrameTimes& t);
  long frames() const { return frames_; }
  // Frames per second of real time from the first recorded frame to the last.
  double MeanFps() const;

  enum Part { Update, Physics, Drawing, Total, kParts };
  // The time below which `share` (0.5, 0.95, ...) of the frames' part fell, in seconds;
  // within 1 % of the exact figure.
  double Percentile(Part part, double share) const;

  struct Switch {
    std::string from, to;
    double seconds = 0;
  };
  // A scene switch, from the request to the end of the new scene's first frame.
  void AddSwitch(Switch s) { switches_.push_back(std::move(s)); }
  const std::vector<Switch>& switches() const { return switches_; }

  // Start-up: from the process's start to the end of its first frame (negative: not yet).
  double startupSeconds = -1;

  // The lines --stats prints at exit and F3 shows (with the last few switches only).
  std::vector<std::string> Lines(size_t switches = size_t(-1)) const;

  // Bins of 1 % width from 1 microsecond up to 100 s (the last bin takes anything longer).
  static constexpr int kBins = 1852;
  static int BinOf(double seconds);
  static double BinMiddle(int bin);

 private:
  std::array<std::vector<unsigned>, kParts> bins_;
  long frames_ = 0;
  Clock::time_point first_{}, last_{};
  std::vector<Switch> switches_;
};

// When this process began, as near as the program can tell (its static start-up).
FrameStats::Clock::time_point ProcessStart();

}  // namespace ww
