// The game's own sound descriptions: every one must synthesise to clean, audible
// samples, the looping tracks must keep every voice going up to the loop point, and
// the effect list must match the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/synth.h"

namespace {

namespace fs = std::filesystem;
const fs::path kAudio = fs::path(WALLWARD_CONTENT_DIR) / "audio";

std::vector<fs::path> Descriptions(const fs::path& dir) {
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// What is wrong with a clip's samples, or "" when they are fine.
std::string SampleFault(const ww::SynthClip& clip) {
  if (clip.samples.empty()) return "no samples";
  float peak = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    float s = clip.samples[i];
    if (!std::isfinite(s)) return "sample " + std::to_string(i) + " is not a number";
    if (s < -1 || s > 1) return "sample " + std::to_string(i) + " is " + std::to_string(s) + ", outside [-1, 1]";
    peak = std::max(peak, std::fabs(s));
  }
  if (peak < 0.05f) return "silent (peak " + std::to_string(peak) + ")";
  return "";
}

double Rms(const std::vector<float>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count));
}

// Steps of one voice's note text ("C4 E4:2 r:3" lasts 6).
size_t Steps(const std::string& notes) {
  std::istringstream in(notes);
  std::string tok;
  size_t steps = 0;
  while (in >> tok) {
    auto colon = tok.find(':');
    steps += colon == std::string::npos ? 1 : size_t(std::stoul(tok.substr(colon + 1)));
  }
  return steps;
}

TEST(AudioContent, EveryDescriptionSynthesisesToCleanAudibleSamples) {
  auto files = Descriptions(kAudio);
  ASSERT_FALSE(files.empty()) << "no descriptions under " << kAudio;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    try {
      ww::SynthClip clip = ww::SynthesizeFile(f.string(), 22050);
      std::string fault = SampleFault(clip);
      EXPECT_EQ(fault, "");
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(AudioContent, SampleCheckCatchesBrokenBuffers) {
  // The check above is only worth something if it sees each kind of fault.
  ww::SynthClip clip;
  EXPECT_EQ(SampleFault(clip), "no samples");
  clip.samples = {0.5f, -0.5f};
  EXPECT_EQ(SampleFault(clip), "");
  clip.samples = {0.5f, std::nanf("")};
  EXPECT_NE(SampleFault(clip).find("not a number"), std::string::npos);
  clip.samples = {0.5f, INFINITY};
  EXPECT_NE(SampleFault(clip).find("not a number"), std::string::npos);
  clip.samples = {0.5f, -1.2f};
  EXPECT_NE(SampleFault(clip).find("outside"), std::string::npos);
  clip.samples = {0.01f, -0.01f};
  EXPECT_NE(SampleFault(clip).find("silent"), std::string::npos);
}

TEST(AudioContent, LoopingTracksKeepEveryVoiceUpToTheLoopPoint) {
  // A voice shorter than the longest falls silent for the rest of every loop.
  auto files = Descriptions(kAudio / "music");
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f);
    auto d = nlohmann::json::parse(in);
    ASSERT_EQ(d.value("kind", ""), "music");
    std::set<size_t> lengths;
    for (auto& v : d["voices"]) lengths.insert(Steps(v["notes"].get<std::string>()));
    EXPECT_EQ(lengths.size(), 1u) << "voices of different lengths: " << *lengths.begin() << " to " << *lengths.rbegin()
                                  << " steps";
  }
}

TEST(AudioContent, LoopedEffectsHoldTheirLevelAcrossTheSeam) {
  // A loop that fades in or out pulses every time it repeats.
  int loops = 0;
  for (const fs::path& f : Descriptions(kAudio / "sfx")) {
    if (f.stem().string().find("_loop") == std::string::npos) continue;
    ++loops;
    SCOPED_TRACE(f.string());
    ww::SynthClip clip = ww::SynthesizeFile(f.string(), 22050);
    size_t window = size_t(clip.sampleRate / 20);
    ASSERT_GT(clip.samples.size(), 4 * window);
    double head = Rms(clip.samples, 0, window), tail = Rms(clip.samples, clip.samples.size() - window, window);
    EXPECT_GT(head, 0.02);
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.0) << "start " << head << ", end " << tail;
  }
  EXPECT_GT(loops, 0) << "the fire loop is missing";
}

TEST(AudioContent, EffectIndexListsExactlyTheEffectFiles) {
  std::ifstream in(kAudio / "sfx" / "index.md");
  ASSERT_TRUE(in) << "sfx/index.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> listed, present;
  std::string s = text.str();
  std::regex clip("`sfx/([a-z0-9_]+)`");
  for (std::sregex_iterator it(s.begin(), s.end(), clip), end; it != end; ++it) listed.insert((*it)[1]);
  for (const fs::path& f : Descriptions(kAudio / "sfx")) present.insert(f.stem().string());
  for (const std::string& n : present) EXPECT_TRUE(listed.count(n)) << n << " is not in sfx/index.md";
  for (const std::string& n : listed) EXPECT_TRUE(present.count(n)) << "sfx/index.md lists missing " << n;
}

}  // namespace
