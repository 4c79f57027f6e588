#pragma once
// The desktop audio backend: SDL2_mixer channels fed by our synthesizer. Every clip
// is content/audio/<name>.json, synthesized on first use. Each source owns at most
// one channel for Play; one-shots take any free channel and overlap. The mixer
// starts with 32 channels and grows when a busy battle fills them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace ww {

class MixerAudioService : public AudioService {
 public:
  // Opens the audio device; ok() is false when there is none.
  explicit MixerAudioService(std::string audioDir, int channels = 32);
  ~MixerAudioService() override;
  bool ok() const { return ok_; }

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Pause(AudioSource& source) override;
  void Resume(AudioSource& source) override;
  void PlayOneShot(AudioSource& source, const std::string& clip, float volume) override;
  void SourceChanged(AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;
  bool HasClip(const std::string& clip) const override;
  void OnObjectDestroyed(GameObject* object) override;
  void SetOutputPaused(bool paused) override;

  int channelCount() const;
  int playingCount() const;
  // Synthesizes a clip now (load screens can warm the cache); false if it cannot.
  bool Preload(const std::string& clip);

  struct Chunk;

 private:
  Chunk* Find(const std::string& clip);
  int Start(Chunk* c, int loops);
  int ChannelOf(const AudioSource& s) const;

  std::string dir_;
  bool ok_ = false;
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;
  std::map<const AudioSource*, int> channels_;
  std::vector<const AudioSource*> owners_;  // by channel; null for one-shots
  std::vector<int> held_;                   // channels the paused output stopped, to go on with on return
};

}  // namespace ww
