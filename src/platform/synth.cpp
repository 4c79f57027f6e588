/*
 * Turns a JSON sound description into one stream of float samples, and packs such samples as
 * 16-bit WAV bytes. Synthesize picks one of two paths: an effect is a sum of enveloped oscillator
 * layers, a tune is a set of note texts played side by side on a grid of steps. Both add into the
 * same buffer, which is scaled down once at the end if the sum is too loud. Bad input is reported
 * by exception, with a message that grows outwards from the field to the file path.
 */
#include "platform/synth.h"
#include "platform/json_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ww {

namespace {

using Json = nlohmann::json;
constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// `where` is the dotted path of the field, such as "layers[0].wave". Being noreturn lets WaveOf
// end on a call to it without a return.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Refusing unknown keys turns a misspelt field into an error instead of a silent default. An empty
// `where` means the top level, so the key is named alone.
void CheckKeys(const Json& j, const std::string& where, const std::set<std::string>& allowed) {
  if (!j.is_object()) Fail(where.empty() ? "description" : where, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!allowed.count(it.key())) Fail(where.empty() ? it.key() : where + "." + it.key(), "unknown field");
}

// A missing key gives `def` as it stands; only a value that is present is held to lo..hi, both
// ends included.
float Number(const Json& j, const std::string& where, const char* key, float def, float lo, float hi) {
  if (!j.contains(key)) return def;
  std::string w = where.empty() ? key : where + "." + key;
  if (!j[key].is_number()) Fail(w, "expected a number");
  float v = JsonFloatOrNaN(j[key]);
  // Written as a negated "inside" test so that NaN, which fails each comparison, is refused too.
  if (!(v >= lo && v <= hi)) {
    std::ostringstream m;
    m << "must be between " << lo << " and " << hi;
    Fail(w, m.str());
  }
  return v;
}

Wave WaveOf(const Json& j, const std::string& where) {
  if (!j.contains("wave")) return Wave::Square;
  std::string w = where.empty() ? "wave" : where + ".wave";
  if (!j["wave"].is_string()) Fail(w, "expected a text");
  std::string s = j["wave"].get<std::string>();
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "triangle") return Wave::Triangle;
  if (s == "sine") return Wave::Sine;
  if (s == "noise") return Wave::Noise;
  Fail(w, "unknown wave \"" + s + "\" (square, saw, triangle, sine, noise)");
}

// One oscillator; phase in cycles. Noise holds a random level per half cycle, so
// its pitch follows the frequency like the classic chips' noise channel.
struct Osc {
  Wave wave;
  float duty = 0.5f;
  double phase = 0;
  uint32_t seed = 0x2545F491u;
  float held = 0;
  // The phase moves before it is read, so the first sample lies one increment into the cycle. The
  // frequency may change from call to call without a jump in the wave.
  float Next(double freq, int rate) {
    double before = phase;
    phase += freq / rate;
    // A new level is drawn when the phase enters another half cycle: 440 Hz noise changes 880
    // times a second. Until the first such crossing `held` is 0.
    if (wave == Wave::Noise && std::floor(phase * 2) != std::floor(before * 2)) {
      // Unsigned arithmetic wraps, and the fixed starting seed makes the same description give the
      // same noise. The upper 24 bits fit a float exactly and map to [-1, 1).
      seed = seed * 1664525u + 1013904223u;
      held = float(seed >> 8) / float(1 << 24) * 2 - 1;
    }
    double p = phase - std::floor(phase);
    switch (wave) {
      case Wave::Square: return p < duty ? 1.f : -1.f;
      case Wave::Saw: return float(2 * p - 1);
      case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
      case Wave::Sine: return float(std::sin(kTwoPi * p));
      case Wave::Noise: return held;
    }
    return 0;
  }
};

struct Envelope {
  float attack, decay, sustain, release, length;
  // Times are in seconds. The release lies inside `length` and scales whatever level is reached
  // there: with length 0.2, sustain 0.6 and release 0.05, t = 0.175 gives 0.6 * 0.5 = 0.3. A
  // release longer than the sound fades it from the start.
  float At(float t) const {
    if (t < 0 || t >= length) return 0;
    float relStart = std::max(0.f, length - release);
    float level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t >= relStart && release > 0) level *= std::max(0.f, (length - t) / release);
    return level;
  }
};

// Adds one sound to `out` without clearing it, so layers overlap freely. "kind" is allowed because
// an effect without "layers" is passed here whole.
void AddLayer(std::vector<float>& out, const Json& j, const std::string& where, int rate) {
  CheckKeys(j, where,
            {"wave", "frequency", "slide", "duration", "attack", "decay", "sustain", "release", "volume", "duty",
             "vibratoDepth", "vibratoRate", "delay", "kind"});
  Osc osc{WaveOf(j, where)};
  osc.duty = Number(j, where, "duty", 0.5f, 0.01f, 0.99f);
  float freq = Number(j, where, "frequency", 440, 20, 20000);
  float slide = Number(j, where, "slide", 0, -20000, 20000);
  float dur = Number(j, where, "duration", 0.2f, 0.001f, 30);
  Envelope env{Number(j, where, "attack", 0.005f, 0.0001f, 30), Number(j, where, "decay", 0.05f, 0.0001f, 30),
               Number(j, where, "sustain", 0.6f, 0, 1), Number(j, where, "release", 0.05f, 0, 30), dur};
  float vol = Number(j, where, "volume", 0.5f, 0, 1);
  float vd = Number(j, where, "vibratoDepth", 0, 0, 1);
  float vr = Number(j, where, "vibratoRate", 0, 0, 100);
  float delay = Number(j, where, "delay", 0, 0, 30);
  // At rate 8000 a delay of 0.5 and a duration of 0.25 give start 4000 and n 2000; the buffer
  // grows to 6000 samples if it is shorter.
  size_t start = size_t(delay * float(rate)), n = size_t(dur * float(rate));
  if (out.size() < start + n) out.resize(start + n, 0);
  for (size_t i = 0; i < n; ++i) {
    float t = float(i) / float(rate);
    // The slide is in Hz per second, and the floor keeps a falling one from reaching zero or
    // below: 440 with slide -1000 stops at 20 after 0.42 s. Vibrato is applied after the floor.
    double f = std::max(20.0, double(freq) + double(slide) * t);
    if (vd > 0) f *= 1 + vd * std::sin(kTwoPi * vr * t);
    out[start + i] += osc.Next(f, rate) * env.At(t) * vol;
  }
}

// Only lowers: a peak of 1.96 halves every sample, while a quiet or empty clip stays as it is.
void Normalise(std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0.98f)
    for (float& v : s) v *= 0.98f / peak;
}

}  // namespace

// Takes a letter in either case, an optional # or b, and one octave digit 0 to 8. A4 gives semis
// 9, midi 69 and so 440 Hz; Cb4 gives -1 and midi 59, the same as B3.
float NoteFrequency(const std::string& note) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) throw std::runtime_error("bad note \"" + note + "\"");
  char l = char(std::toupper(static_cast<unsigned char>(note[0])));
  if (l < 'A' || l > 'G') throw std::runtime_error("bad note \"" + note + "\"");
  int semis = base[l - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  // Exactly one character must remain. The length test comes first, so "C#" is refused before
  // note[i] is read past its end.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') throw std::runtime_error("bad note \"" + note + "\"");
  int octave = note[i] - '0';
  int midi = (octave + 1) * 12 + semis;
  return 440.f * std::pow(2.f, float(midi - 69) / 12.f);
}

SynthClip Synthesize(const Json& d, int rate) {
  if (!d.is_object()) Fail("description", "expected an object");
  SynthClip clip;
  clip.sampleRate = rate;
  std::string kind = d.value("kind", std::string("effect"));
  if (d.contains("kind") && !d["kind"].is_string()) Fail("kind", "expected a text");
  if (kind == "effect") {
    if (d.contains("layers")) {
      CheckKeys(d, "", {"kind", "layers", "comment"});
      if (!d["layers"].is_array() || d["layers"].empty()) Fail("layers", "expected a non-empty array");
      for (size_t i = 0; i < d["layers"].size(); ++i)
        AddLayer(clip.samples, d["layers"][i], "layers[" + std::to_string(i) + "]", rate);
    } else {
      // Works on a copy, since AddLayer would refuse "comment" as unknown.
      Json layer = d;
      layer.erase("comment");
      AddLayer(clip.samples, layer, "", rate);
    }
  } else if (kind == "music") {
    CheckKeys(d, "", {"kind", "tempo", "voices", "comment"});
    clip.music = true;
    float tempo = Number(d, "", "tempo", 120, 20, 400);
    // A step is half a beat: 0.25 s at tempo 120.
    float step = 60.f / tempo / 2;
    if (!d.contains("voices") || !d["voices"].is_array() || d["voices"].empty())
      Fail("voices", "expected a non-empty array");
    // Every voice first, so that the loop length is known before mixing.
    struct Note {
      float freq;  // 0: rest
      int steps;
    };
    std::vector<std::vector<Note>> voices;
    // The longest voice sets the loop; a shorter one is silent after its last note.
    size_t loopSteps = 0;
    for (size_t v = 0; v < d["voices"].size(); ++v) {
      std::string where = "voices[" + std::to_string(v) + "]";
      const Json& vj = d["voices"][v];
      CheckKeys(vj, where, {"wave", "volume", "duty", "notes", "octave"});
      if (!vj.contains("notes") || !vj["notes"].is_string()) Fail(where + ".notes", "expected a text of notes");
      int octave = int(Number(vj, where, "octave", 0, -3, 3));
      std::istringstream ss(vj["notes"].get<std::string>());
      std::string tok;
      std::vector<Note> notes;
      size_t total = 0;
      while (ss >> tok) {
        int steps = 1;
        std::string name = tok;
        if (auto c = tok.find(':'); c != std::string::npos) {
          name = tok.substr(0, c);
          std::string n = tok.substr(c + 1);
          // Two digits at most keep the length within 1 to 99 and std::stoi clear of overflow.
          if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), ::isdigit) || std::stoi(n) < 1)
            Fail(where + ".notes", "bad length in \"" + tok + "\"");
          steps = std::stoi(n);
        }
        float f = 0;
        if (name != "r" && name != "-") {
          try {
            f = NoteFrequency(name) * std::pow(2.f, float(octave));
          } catch (const std::exception&) {
            Fail(where + ".notes", "bad note \"" + tok + "\"");
          }
        }
        notes.push_back({f, steps});
        total += size_t(steps);
      }
      if (notes.empty()) Fail(where + ".notes", "no notes");
      loopSteps = std::max(loopSteps, total);
      voices.push_back(std::move(notes));
    }
    // Checked before the buffer below is sized from it.
    if (loopSteps > 4096) Fail("voices", "the tune is longer than 4096 steps");
    clip.samples.assign(size_t(float(loopSteps) * step * float(rate)), 0);
    for (size_t v = 0; v < voices.size(); ++v) {
      const Json& vj = d["voices"][v];
      std::string where = "voices[" + std::to_string(v) + "]";
      // One oscillator serves the whole voice, so its phase runs on from note to note.
      Osc osc{WaveOf(vj, where)};
      osc.duty = Number(vj, where, "duty", 0.5f, 0.01f, 0.99f);
      float vol = Number(vj, where, "volume", 0.3f, 0, 1);
      size_t at = 0;
      for (const Note& n : voices[v]) {
        float len = step * float(n.steps);
        // Rounded down per note, while the buffer is rounded down once: at tempo 130 and rate
        // 44100, four one-step notes fill 4 * 10176 = 40704 of 40707 samples.
        size_t count = size_t(len * float(rate));
        // Sound stops at 92% of the note, which leaves a gap between repeated notes. A 0.25 s note
        // fades from 0.17 to 0.23 s; the 30% cap shortens the fade of quick notes.
        Envelope env{0.004f, 0.06f, 0.7f, std::min(0.06f, len * 0.3f), len * 0.92f};
        for (size_t i = 0; i < count && at + i < clip.samples.size(); ++i) {
          // A rest still turns the oscillator, at 20 Hz, but adds nothing to the mix.
          float s = osc.Next(n.freq > 0 ? n.freq : 20, rate);
          if (n.freq > 0) clip.samples[at + i] += s * env.At(float(i) / float(rate)) * vol;
        }
        at += count;
      }
    }
  } else {
    Fail("kind", "unknown kind \"" + kind + "\" (effect, music)");
  }
  // Done after all mixing, so the balance between layers or voices is kept.
  Normalise(clip.samples);
  return clip;
}

// The stream is opened only to tell an unreadable file from one with bad JSON.
nlohmann::json ReadSynthFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot read the file");
  std::string why;
  auto j = ReadJsonFile(path, why);
  if (!j) throw std::runtime_error(path + ": not valid JSON: " + why);
  return std::move(*j);
}

SynthClip SynthesizeFrom(const nlohmann::json& description, const std::string& path, int rate) {
  try {
    return Synthesize(description, rate);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

// The file is read outside SynthesizeFrom's try block, so read errors, which already name the
// path, do not get it twice.
SynthClip SynthesizeFile(const std::string& path, int rate) { return SynthesizeFrom(ReadSynthFile(path), path, rate); }

// Does not throw or validate the rest; a missing "kind" answers false, in line with Synthesize's
// default of "effect".
bool IsTune(const nlohmann::json& description) {
  if (!description.is_object()) return false;
  auto it = description.find("kind");
  return it != description.end() && it->is_string() && *it == "music";
}

// Writes a 44-byte header and then the samples, each repeated for every channel.
std::vector<unsigned char> ToWav(const SynthClip& clip, int channels) {
  std::vector<unsigned char> w;
  // Shifting out the low byte first gives WAV's little-endian order on any host.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back((unsigned char)(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back((unsigned char)(v & 0xFF));
    w.push_back((unsigned char)(v >> 8));
  };
  uint32_t data = uint32_t(clip.samples.size() * size_t(channels) * 2);
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 1000 samples in stereo are 4000 data bytes, so
  // 4036.
  u32(36 + data);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  // Format 1 is plain PCM.
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(clip.sampleRate));
  u32(uint32_t(clip.sampleRate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  u32(data);
  w.reserve(w.size() + data);
  for (float s : clip.samples) {
    // Clamping comes before the scaling because a clip louder than 1 would not fit int16_t; -1
    // becomes -32767.
    auto v = int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
    for (int c = 0; c < channels; ++c) u16(uint16_t(v));
  }
  return w;
}

}  // namespace ww
