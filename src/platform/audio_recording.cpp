/*
 * Stands in for a sound device by keeping books. Plays, one-shots, stops, pauses and resumes that
 * take effect are appended to log_, while states_ holds what each source is doing and loaded_ the
 * clips a device would hold. No time passes here: a sound never ends by itself, so even one that
 * does not loop stays in states_ until Stop or the end of its object.
 */
#include "platform/audio_recording.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace ww {

namespace {
// Not clamped, unlike the mixer's volume: 0.8 at scale 1.5 is logged as 1.2, where the mixer would
// play at full volume.
float Heard(const AudioSource& s, float scale) { return s.mute ? 0.f : s.volume * scale; }
}  // namespace

RecordingAudioService* RecordingAudioService::InstallInto(Engine& engine) {
  auto r = std::make_unique<RecordingAudioService>();
  RecordingAudioService* raw = r.get();
  engine.AddService<AudioService>(std::move(r));
  return raw;
}

void RecordingAudioService::Load(const std::string& clip) {
  uses_.Use(clip);
  loaded_.insert(clip);
}

void RecordingAudioService::Prepare(const std::string& clip) {
  if (clip.empty()) return;
  Load(clip);
  prepared_.push_back(clip);
}

void RecordingAudioService::OnSceneChanged() {
  std::set<std::string> keep = ClipsNamedBy(Engine::current().world());
  // A paused source still has playing set, so its clip is kept too.
  for (auto& [source, state] : states_)
    if (state.playing) keep.insert(state.clip);
  for (const std::string& c : uses_.Switch({loaded_.begin(), loaded_.end()}, keep)) loaded_.erase(c);
}

void RecordingAudioService::Play(AudioSource& s) {
  if (s.clip.empty()) return;
  Load(s.clip);
  Record({PlayedSound::Kind::Play, s.clip, Heard(s, 1), s.name(), s.loop});
  // Playing again replaces the state, paused or not, without logging a Stop. One-shots never get a
  // state, so they do not affect IsPlaying.
  states_[&s] = {true, false, s.clip};
}

void RecordingAudioService::Stop(AudioSource& s) {
  auto it = states_.find(&s);
  if (it == states_.end() || !it->second.playing) return;
  Record({PlayedSound::Kind::Stop, s.clip, 0, s.name(), s.loop});
  states_.erase(it);
}

void RecordingAudioService::Pause(AudioSource& s) {
  auto it = states_.find(&s);
  if (it == states_.end() || !it->second.playing || it->second.paused) return;
  it->second.paused = true;
  Record({PlayedSound::Kind::Pause, s.clip, Heard(s, 1), s.name(), s.loop});
}

void RecordingAudioService::Resume(AudioSource& s) {
  auto it = states_.find(&s);
  if (it == states_.end() || !it->second.paused) return;
  it->second.paused = false;
  Record({PlayedSound::Kind::Resume, s.clip, Heard(s, 1), s.name(), s.loop});
}

void RecordingAudioService::PlayOneShot(AudioSource& s, const std::string& clip, float volume) {
  if (clip.empty()) return;
  Load(clip);
  Record({PlayedSound::Kind::OneShot, clip, Heard(s, volume), s.name(), false});
}

// With kKept at 4096, the call that finds 8192 entries erases the first 4096 and then appends,
// leaving 4097.
void RecordingAudioService::Record(PlayedSound s) {
  // The oldest half goes once the log holds twice what is kept: amortised, and the log
  // stays a plain vector for its readers.
  if (log_.size() >= 2 * kKept) log_.erase(log_.begin(), log_.begin() + long(log_.size() - kKept));
  log_.push_back(std::move(s));
}

bool RecordingAudioService::IsPlaying(const AudioSource& s) const {
  auto it = states_.find(&s);
  return it != states_.end() && it->second.playing && !it->second.paused;
}

void RecordingAudioService::OnObjectDestroyed(GameObject* object) {
  for (auto it = states_.begin(); it != states_.end();)
    it = it->first->gameObject() == object ? states_.erase(it) : std::next(it);
}

std::vector<PlayedSound> RecordingAudioService::Played(PlayedSound::Kind kind, const std::string& clip) const {
  std::vector<PlayedSound> out;
  for (auto& p : log_)
    if (p.kind == kind && (clip.empty() || p.clip == clip)) out.push_back(p);
  return out;
}

// Counts only what is still in log_, so plays trimmed by Record or wiped by Clear are missing from
// the total.
int RecordingAudioService::CountOf(const std::string& clip) const {
  int n = 0;
  for (auto& p : log_)
    if (p.clip == clip && (p.kind == PlayedSound::Kind::Play || p.kind == PlayedSound::Kind::OneShot)) ++n;
  return n;
}

}  // namespace ww
