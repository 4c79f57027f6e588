#pragma once
// Our sound synthesizer: short JSON descriptions under content/audio become sample
// buffers at load time. Two kinds:
//  effect: {"kind":"effect", "layers":[{"wave":"square", "frequency":440, "slide":-600,
//            "duration":0.25, "attack":0.005, "decay":0.08, "sustain":0.4, "release":0.1,
//            "volume":0.6, "duty":0.5, "vibratoDepth":0, "vibratoRate":0, "delay":0}]}
//          (a single layer may stand at the top level instead of "layers");
//  music:  {"kind":"music", "tempo":120, "voices":[{"wave":"triangle", "volume":0.3,
//            "notes":"C4 E4 G4:2 r A4 ..."}]}  one step per token (an eighth note),
//          ":n" lasts n steps, "r" rests; the tune loops over its longest voice.
// Waves: square, saw, triangle, sine, noise.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ww {

struct SynthClip {
  std::vector<float> samples;  // mono, -1..1
  int sampleRate = 44100;
  bool music = false;  // a looping tune
  float duration() const { return sampleRate ? float(samples.size()) / float(sampleRate) : 0; }
};

// Throws std::runtime_error naming the field on a bad description.
SynthClip Synthesize(const nlohmann::json& description, int sampleRate = 44100);
// Reads and synthesizes content/audio/<name>.json; the error names the file.
SynthClip SynthesizeFile(const std::string& path, int sampleRate = 44100);
// The two halves of SynthesizeFile: reading (throws naming the file) and making the
// sound of what was read (errors name `path`), so that the making can happen elsewhere.
nlohmann::json ReadSynthFile(const std::string& path);
SynthClip SynthesizeFrom(const nlohmann::json& description, const std::string& path, int sampleRate = 44100);
// A tune (kind "music"): tens of seconds of samples, a tenth of a second or more to make.
bool IsTune(const nlohmann::json& description);
// 16-bit PCM WAV image of a clip (what the mixer loads).
std::vector<unsigned char> ToWav(const SynthClip& clip, int channels = 2);
// Frequency of a note name such as "A4" (440), "C#5", "Bb3"; throws on a bad name.
float NoteFrequency(const std::string& note);

}  // namespace ww
