#pragma once
// Audio sources on scene objects. Clips are named; the audio service (SDL2_mixer on
// desktop, a recording null backend headless) turns names into sound.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine_service.h"

namespace ww {

class AudioSource;

// What a backend must do. Every call names the source so one-shots can overlap on it.
class AudioService : public EngineService {
 public:
  const char* serviceName() const override { return "audio"; }
  virtual void Play(AudioSource& source) = 0;  // the source's clip, volume, loop
  virtual void Stop(AudioSource& source) = 0;
  virtual void Pause(AudioSource& source) = 0;
  virtual void Resume(AudioSource& source) = 0;
  virtual void PlayOneShot(AudioSource& source, const std::string& clip, float volume) = 0;
  virtual void SourceChanged(AudioSource& source) {}  // volume or mute changed
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  virtual bool HasClip(const std::string& clip) const { return true; }

  // Out of sight the whole output stops where it is, and goes on from there on return;
  // what each source was doing is kept (a source the game paused stays paused).
  void OnAppEvent(AppEvent e) override;
  virtual void SetOutputPaused(bool paused) { outputPaused_ = paused; }
  bool outputPaused() const { return outputPaused_; }

 private:
  bool outputPaused_ = false;
};

class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);
  bool isPlaying() const;
  void SetVolume(float v);
  void SetMute(bool m);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace ww
