#pragma once
// Audio sources on scene objects. Clips are named; the audio service (SDL2_mixer on
// desktop, a recording null backend headless) turns names into sound.
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine_service.h"

namespace ww {

class AudioSource;
class World;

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
  // Makes a clip ready ahead of its first play (a loading screen's frames, a scene that
  // knows its music) without holding up the frame; it counts as named by the next scene.
  virtual void Prepare(const std::string& clip) {}
  // Clips held ready to play (tests).
  virtual std::vector<std::string> loadedClips() const { return {}; }

  // Out of sight the whole output stops where it is, and goes on from there on return;
  // what each source was doing is kept (a source the game paused stays paused).
  void OnAppEvent(AppEvent e) override;
  virtual void SetOutputPaused(bool paused) { outputPaused_ = paused; }
  bool outputPaused() const { return outputPaused_; }

 private:
  bool outputPaused_ = false;
};

// Clips per scene, as pictures are: a switch keeps the clips the new scene names (its
// sources' clips and the clips prepared for it) and, for one switch, those used since the
// switch before, so that going back to the scene just left makes nothing again; the
// rest are let go.
class ClipUse {
 public:
  void Use(const std::string& clip) { used_.insert(clip); }
  // Of the clips held, those a switch lets go of; counts uses afresh from here.
  std::vector<std::string> Switch(const std::vector<std::string>& held, const std::set<std::string>& keep);

 private:
  std::set<std::string> used_;
};
// The clips a world's sources name, on hidden objects too.
std::set<std::string> ClipsNamedBy(World& world);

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
