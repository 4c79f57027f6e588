#pragma once
// Recording and playback of a session: the seed, the starting store, the start scene,
// every frame's real delta and the input applied in it. A replay runs headless and
// repeats the session exactly, because everything else in a run is deterministic.
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/app_events.h"
#include "platform/engine_service.h"
#include "platform/input.h"

#include <nlohmann/json.hpp>

namespace ww {

class Engine;

struct RecordedFrame {
  float dt = 0;
  std::vector<InputEvent> events;
  // Life-cycle events handled since the frame before, replayed ahead of this frame.
  std::vector<AppEvent> appEvents;
};

struct Recording {
  uint64_t seed = 1;
  std::string startScene;
  nlohmann::json prefs = nlohmann::json::object();  // the store's values at the start
  std::vector<RecordedFrame> frames;

  bool Save(const std::string& file, std::string* error = nullptr) const;
  static bool Load(const std::string& file, Recording& out, std::string& error);
  // Reads a recording from a stream; `error` starts with the line number.
  static bool Parse(std::istream& in, Recording& out, std::string& error);
};

// Captures frames while it is installed; Finish() returns the recording.
class ReplayRecorder : public EngineService {
 public:
  ReplayRecorder(Engine& engine, const std::string& startScene);
  const char* serviceName() const override { return "replay-recorder"; }
  void OnAfterUpdate() override;
  const Recording& recording() const { return rec_; }

 private:
  Engine& engine_;
  Recording rec_;
  std::vector<InputEvent> pending_;
  std::vector<AppEvent> pendingApp_;
};

// A fingerprint of the end state: every preference value plus what game modules add.
using StateHashContributor = std::function<std::string(Engine&)>;
bool RegisterStateHashContributor(const std::string& name, StateHashContributor fn);
std::string StateHash(Engine& engine);

// Replaces the store's values with a recording's starting ones.
class PreferenceStore;
void ApplyRecordedPrefs(PreferenceStore& store, const nlohmann::json& prefs);

// Plays a recording into a fresh engine that the caller set up (content, services).
void PlayRecording(Engine& engine, const Recording& rec);

}  // namespace ww
