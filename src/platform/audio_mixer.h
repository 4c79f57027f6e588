#pragma once
// The desktop audio backend: SDL2_mixer channels fed by our synthesizer. Every clip
// is content/audio/<name>.json, synthesized on first use. Each source owns at most
// one channel for Play; one-shots take any free channel and overlap. The mixer
// starts with 32 channels and grows when a busy battle fills them.
// Tunes take a tenth of a second and more to make, so they are made on a worker
// thread, as is every clip prepared ahead; a play of a clip still being made starts
// at the end of the frame in which it is ready (a looping tune from its beginning, a
// paused source paused). Short effects first played unprepared are made at once
// (a few milliseconds). Clips are kept per scene (ClipUse).
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio.h"
#include "platform/background_worker.h"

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
  void Prepare(const std::string& clip) override;
  std::vector<std::string> loadedClips() const override;
  void OnEndOfFrame() override;
  void OnSceneChanged() override;
  bool preparing() const override { return !making_.empty(); }

  int channelCount() const;
  int playingCount() const;
  // Synthesizes a clip now, waiting for it if the worker is making it; false if it cannot.
  bool Preload(const std::string& clip);
  // Waits until the worker has made every clip asked for and starts the plays that
  // waited for them (tests).
  void FinishPreparing();
  // The mixer's samples of a loaded clip, empty if it is not loaded (tests).
  std::vector<unsigned char> SamplesOf(const std::string& clip) const;

  struct Chunk;

 private:
  enum class Clip { Ready, Making, Missing };
  // Looks a clip up, making it (now, or on the worker for a tune) when it is new.
  Clip Lookup(const std::string& clip, Chunk** out);
  void MakeLater(const std::string& clip, nlohmann::json description);
  // Takes a clip the worker made (waits for it if need be).
  Chunk* Adopt(const std::string& clip);
  void StartWaiting();
  int Start(Chunk* c, int loops);
  int ChannelOf(const AudioSource& s) const;
  void Forget(const AudioSource* s);

  std::string dir_;
  bool ok_ = false;
  int rate_ = 44100;
  bool inPlace_ = false;  // the device plays 16-bit stereo: samples are played where they are made
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;                   // null: a broken clip, reported once
  std::map<std::string, std::future<std::vector<unsigned char>>> making_;  // WAV images on their way
  // Plays and one-shots (no source) of clips still being made, in the order asked.
  struct Waiting {
    const AudioSource* source = nullptr;
    std::string clip;
    int loops = 0;
    int volume = 0;  // one-shots: the mixer volume when asked
    bool paused = false;
  };
  std::vector<Waiting> waiting_;
  ClipUse uses_;
  std::map<const AudioSource*, int> channels_;
  std::vector<const AudioSource*> owners_;  // by channel; null for one-shots
  std::vector<int> held_;                   // channels the paused output stopped, to go on with on return
  BackgroundWorker worker_;
};

}  // namespace ww
