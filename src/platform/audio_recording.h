#pragma once
// The audio backend of headless runs and tests: plays nothing, remembers what was played
// lately (the last kKept sounds at least), so that a long headless run stays flat, and
// which clips a device would hold ready (made on first use or when prepared, let go per
// scene by the same rule as the mixer's), so that tests see what is loaded.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace ww {

struct PlayedSound {
  enum class Kind { Play, OneShot, Stop, Pause, Resume };
  Kind kind;
  std::string clip;
  float volume = 0;    // what was heard: source volume x scale, 0 while muted
  std::string source;  // the source object's name
  bool loop = false;
};

class Engine;

class RecordingAudioService : public AudioService {
 public:
  // Adds a recorder as the engine's audio service (tests) and returns it.
  static RecordingAudioService* InstallInto(Engine& engine);

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Pause(AudioSource& source) override;
  void Resume(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, const std::string& clip, float volume) override;
  bool IsPlaying(const AudioSource& source) const override;
  void OnObjectDestroyed(GameObject* object) override;
  void Prepare(const std::string& clip) override;
  std::vector<std::string> loadedClips() const override { return {loaded_.begin(), loaded_.end()}; }
  void OnSceneChanged() override;

  static constexpr size_t kKept = 4096;
  const std::vector<PlayedSound>& log() const { return log_; }
  // Entries of one kind (and clip, if given).
  std::vector<PlayedSound> Played(PlayedSound::Kind kind, const std::string& clip = "") const;
  int CountOf(const std::string& clip) const;  // plays and one-shots of a clip
  // Clips prepared since the last Clear, in order.
  const std::vector<std::string>& prepared() const { return prepared_; }
  void Clear() {
    log_.clear();
    prepared_.clear();
  }

 private:
  struct State {
    bool playing = false;
    bool paused = false;
    std::string clip;
  };
  void Record(PlayedSound s);
  void Load(const std::string& clip);
  std::vector<PlayedSound> log_;
  std::vector<std::string> prepared_;
  std::set<std::string> loaded_;
  ClipUse uses_;
  std::map<const AudioSource*, State> states_;
};

}  // namespace ww
