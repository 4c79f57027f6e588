/*
 * Stands in for the audio service and plays nothing. Calls are appended to the public lists for
 * tests to inspect, while playing_ follows the current state and answers IsPlaying.
 */
#pragma once
// Audio backend for tests: records what was asked of it.
#include <string>
#include <vector>

#include <memory>

#include "platform/audio.h"
#include "platform/engine.h"

namespace wallward::fakes {

class FakeAudio : public ww::AudioService {
 public:
  struct Shot {
    const ww::AudioSource* source;
    std::string clip;
    float volume;
  };
  std::vector<Shot> shots;
  std::vector<const ww::AudioSource*> played, paused;

  void Play(ww::AudioSource& s) override {
    played.push_back(&s);
    playing_.push_back(&s);
  }
  // Erases every entry for the source, so one Stop ends it even after several Play calls.
  void Stop(ww::AudioSource& s) override { std::erase(playing_, &s); }
  void Pause(ww::AudioSource& s) override {
    paused.push_back(&s);
    std::erase(playing_, &s);
  }
  // Not added to played, which therefore counts Play calls alone.
  void Resume(ww::AudioSource& s) override { playing_.push_back(&s); }
  void PlayOneShot(ww::AudioSource& s, const std::string& clip, float volume) override {
    shots.push_back({&s, clip, volume});
  }
  bool IsPlaying(const ww::AudioSource& s) const override {
    for (auto* p : playing_)
      if (p == &s) return true;
    return false;
  }
  int CountShots(const std::string& clip) const {
    int n = 0;
    for (auto& s : shots) n += s.clip == clip;
    return n;
  }

 private:
  std::vector<const ww::AudioSource*> playing_;
};

// Registered under the service interface, which is how sources look it up.
inline FakeAudio* InstallFakeAudio(ww::Engine& engine) {
  auto owned = std::make_unique<FakeAudio>();
  // Taken before the move, which leaves owned null; the engine owns the fake from then on.
  FakeAudio* raw = owned.get();
  engine.AddService<ww::AudioService>(std::move(owned));
  return raw;
}

}  // namespace wallward::fakes
