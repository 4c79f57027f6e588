/*
 * Connects AudioSource components to whichever AudioService the engine holds. The component keeps
 * the settings, and its methods forward to the backend found by Backend(); with no engine or no
 * service they do nothing and isPlaying is false. ClipUse and ClipsNamedBy give both backends one
 * rule for letting clips go.
 */
#include "platform/audio.h"

#include "platform/app_events.h"
#include "platform/engine.h"
#include "platform/reflection.h"

namespace ww {

void AudioService::OnAppEvent(AppEvent e) {
  if (e == AppEvent::Background) SetOutputPaused(true);
  else if (e == AppEvent::Foreground) SetOutputPaused(false);
}

std::vector<std::string> ClipUse::Switch(const std::vector<std::string>& held, const std::set<std::string>& keep) {
  std::vector<std::string> out;
  // With a, b and c held, a in keep and b used since the last switch, only c is returned. The uses
  // are then cleared, so b goes at the next switch unless it is used again or kept.
  for (const std::string& c : held)
    if (!keep.count(c) && !used_.count(c)) out.push_back(c);
  used_.clear();
  return out;
}

std::set<std::string> ClipsNamedBy(World& world) {
  std::set<std::string> names;
  for (AudioSource* s : world.FindObjectsOfType<AudioSource>(true))
    if (!s->clip.empty()) names.insert(s->clip);
  return names;
}

namespace {
AudioService* Backend() { return Engine::exists() ? Engine::current().service<AudioService>() : nullptr; }
}  // namespace

void AudioSource::Play() {
  if (auto* b = Backend()) b->Play(*this);
}
void AudioSource::Stop() {
  if (auto* b = Backend()) b->Stop(*this);
}
void AudioSource::Pause() {
  if (auto* b = Backend()) b->Pause(*this);
}
void AudioSource::UnPause() {
  if (auto* b = Backend()) b->Resume(*this);
}
void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (clipName.empty()) return;
  if (auto* b = Backend()) b->PlayOneShot(*this, clipName, volumeScale);
}
bool AudioSource::isPlaying() const {
  auto* b = Backend();
  return b && b->IsPlaying(*this);
}
void AudioSource::SetVolume(float v) {
  // The field is set first because the backend reads the new volume from the source itself.
  volume = v;
  if (auto* b = Backend()) b->SourceChanged(*this);
}
void AudioSource::SetMute(bool m) {
  mute = m;
  if (auto* b = Backend()) b->SourceChanged(*this);
}
void AudioSource::Awake() {
  if (playOnAwake && !clip.empty()) Play();
}
void AudioSource::OnDisable() { Stop(); }
// Backends key their maps by the source's address, so the entry must go before the source does.
void AudioSource::OnDestroy() { Stop(); }

WW_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace ww
