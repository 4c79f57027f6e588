// Renders sound descriptions to WAV files and prints their levels, to listen to a
// clip or compare loudness without starting the game. Needs only the synthesizer:
//   g++ -std=c++20 -O2 -Isrc tools/synth_wav.cpp src/platform/synth.cpp -o synth_wav
//   ./synth_wav [--out DIR] [--rate HZ] content/audio/music/*.json ...
// Per file: length, peak and RMS in dBFS, the RMS above 300 Hz (closer to what the ear
// finds loud), the loudest 400 ms window, and for tunes the jump between the last and
// the first sample (a loud jump clicks at the loop point).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/synth.h"

namespace {

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -999; }

struct Levels {
  double peak = 0, rms = 0, loudestWindow = 0, weighted = 0;
  bool finite = true;
};

Levels Measure(const ww::SynthClip& c) {
  Levels l;
  double sum = 0;
  for (float s : c.samples) {
    if (!std::isfinite(s)) l.finite = false;
    l.peak = std::max(l.peak, double(std::fabs(s)));
    sum += double(s) * s;
  }
  if (!c.samples.empty()) l.rms = std::sqrt(sum / double(c.samples.size()));
  // The ear barely hears the lowest octaves: a two-pole high-pass at 300 Hz gives a
  // loudness figure that low kicks and bass do not dominate.
  double a = std::exp(-6.283185307 * 300 / c.sampleRate), x1 = 0, y1 = 0, z1 = 0, w1 = 0, hp = 0;
  for (float s : c.samples) {
    double y = a * (y1 + s - x1);
    x1 = s;
    y1 = y;
    double z = a * (z1 + y - w1);
    w1 = y;
    z1 = z;
    hp += z * z;
  }
  if (!c.samples.empty()) l.weighted = std::sqrt(hp / double(c.samples.size()));
  size_t window = size_t(c.sampleRate) * 2 / 5;
  for (size_t at = 0; at < c.samples.size(); at += window / 2) {
    size_t end = std::min(c.samples.size(), at + window);
    double w = 0;
    for (size_t i = at; i < end; ++i) w += double(c.samples[i]) * c.samples[i];
    l.loudestWindow = std::max(l.loudestWindow, std::sqrt(w / double(window)));
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir;
  int rate = 44100;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--out" || a == "--rate") && i + 1 < argc) {
      if (a == "--out") outDir = argv[++i];
      else rate = std::atoi(argv[++i]);
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: %s [--out DIR] [--rate HZ] FILE.json...\n", argv[0]);
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty() || rate < 8000 || rate > 192000) {
    std::fprintf(stderr, "usage: %s [--out DIR] [--rate HZ] FILE.json...\n", argv[0]);
    return 2;
  }
  if (!outDir.empty()) std::filesystem::create_directories(outDir);
  int failures = 0;
  std::printf("%-28s %7s %8s %8s %8s %8s %8s\n", "clip", "seconds", "peak dB", "rms dB", "hp dB", "loud dB", "seam");
  for (const std::string& f : files) {
    try {
      ww::SynthClip c = ww::SynthesizeFile(f, rate);
      Levels l = Measure(c);
      std::string name = std::filesystem::path(f).stem().string();
      std::string seam = "-";
      if (c.music && c.samples.size() > 1) {
        char b[16];
        std::snprintf(b, sizeof b, "%.3f", std::fabs(double(c.samples.back()) - c.samples.front()));
        seam = b;
      }
      std::printf("%-28s %7.2f %8.1f %8.1f %8.1f %8.1f %8s%s\n", name.c_str(), c.duration(), Db(l.peak), Db(l.rms),
                  Db(l.weighted), Db(l.loudestWindow), seam.c_str(), l.finite ? "" : "  NOT FINITE");
      if (!l.finite) ++failures;
      if (!outDir.empty()) {
        std::vector<unsigned char> wav = ww::ToWav(c, 1);
        std::ofstream out(outDir + "/" + name + ".wav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        if (!out) {
          std::fprintf(stderr, "%s: cannot write the WAV\n", name.c_str());
          ++failures;
        }
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
