/*
 * Turns clip names into SDL_mixer chunks and plays them on channels. Plays, one-shots and Preload
 * go through Lookup, which finds the clip in chunks_ or making_, or reads its JSON and then
 * synthesizes it at once or hands a tune to worker_. Requests for a clip still being made wait in
 * waiting_; StartWaiting can start them once Adopt has moved the clip from making_ to chunks_.
 * channels_ and owners_ link sources and channels in both directions and are checked against each
 * other, because channels are reused.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/app_services.h"
#include "platform/audio_recording.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/synth.h"

namespace ww {

namespace {
constexpr int kMaxChannels = 256;
// The product is clamped before it is scaled to SDL_mixer's 0..128: volume 0.8 at scale 0.5 gives
// 0.4 x 128 = 51.2, so 51, while 0.8 at scale 2 is capped at 128.
int MixVolume(const AudioSource& s, float scale) {
  if (s.mute) return 0;
  return int(std::lround(std::clamp(s.volume * scale, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

struct MixerAudioService::Chunk {
  std::vector<unsigned char> wav;  // the samples the mixer plays in place, when it can
  Mix_Chunk* chunk = nullptr;
  // The body runs before the members are destroyed, so the mixer lets go of the samples before wav
  // frees them. Mix_FreeChunk leaves a Mix_QuickLoad_RAW buffer alone: wav owns it.
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

namespace {
constexpr size_t kWavHeader = 44;  // what ToWav writes before the samples

// In the device's own format (16-bit stereo at its rate, as made), the mixer plays the
// samples where they are: a tune is held once, not twice, and is not copied on the frame
// loop. Otherwise it converts a copy and the image goes.
std::unique_ptr<MixerAudioService::Chunk> LoadChunk(const std::string& clip, std::vector<unsigned char> wav,
                                                    bool inPlace) {
  auto c = std::make_unique<MixerAudioService::Chunk>();
  if (inPlace && wav.size() > kWavHeader) {
    c->wav = std::move(wav);
    c->chunk = Mix_QuickLoad_RAW(c->wav.data() + kWavHeader, Uint32(c->wav.size() - kWavHeader));
  } else {
    c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
  }
  if (!c->chunk) {
    std::fprintf(stderr, "wallward: clip %s: %s\n", clip.c_str(), Mix_GetError());
    return nullptr;
  }
  return c;
}
}  // namespace

MixerAudioService::MixerAudioService(std::string audioDir, int channels) : dir_(std::move(audioDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wallward: no audio (%s)\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Closing the subsystem waits for SDL's device watcher, which sleeps a tenth of a second
    // at a time: that held start-up, so it is closed at exit instead.
    std::fprintf(stderr, "wallward: cannot open the audio device (%s)\n", Mix_GetError());
    static int leftOpen = 0;
    // The handler is registered once; SDL counts subsystem inits, so it quits once for each failed
    // open.
    if (leftOpen++ == 0)
      std::atexit([] {
        for (; leftOpen > 0; --leftOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      });
    return;
  }
  ok_ = true;
  Uint16 format = 0;
  int ch = 0;
  // The device may have settled on another rate or channel count than asked; clips are synthesized
  // at the rate read here.
  Mix_QuerySpec(&rate_, &format, &ch);
  inPlace_ = format == AUDIO_S16SYS && ch == 2;
  // owners_.size() serves as the channel count from here on, so it takes the number SDL_mixer
  // really allocated.
  owners_.assign(size_t(Mix_AllocateChannels(channels)), nullptr);
}

MixerAudioService::~MixerAudioService() {
  if (!ok_) return;
  Mix_HaltChannel(-1);
  // Chunks go after the channels are halted and before the mixer closes, so no channel reads
  // samples that are gone.
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioService::HasClip(const std::string& clip) const {
  return !clip.empty() && std::filesystem::exists(dir_ + "/" + clip + ".json");
}

void MixerAudioService::MakeLater(const std::string& clip, nlohmann::json description) {
  const std::string path = dir_ + "/" + clip + ".json";
  const int rate = rate_;
  // The job captures copies and not `this`, so it shares nothing with the frame loop. Callers
  // check chunks_ and making_ first, since assigning over an entry would lose a result on its way.
  making_[clip] =
      worker_.Run([d = std::move(description), path, rate] { return ToWav(SynthesizeFrom(d, path, rate), 2); });
}

MixerAudioService::Chunk* MixerAudioService::Adopt(const std::string& name) {
  const std::string clip = name;  // `name` may be the key erased below
  auto it = making_.find(clip);
  if (it == making_.end()) return nullptr;
  std::unique_ptr<Chunk> c;
  try {
    // get() blocks until the job is done and rethrows here whatever it threw; the clip then lands
    // in chunks_ as null.
    c = LoadChunk(clip, it->second.get(), inPlace_);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wallward: %s\n", e.what());
  }
  making_.erase(it);
  Chunk* raw = c.get();
  chunks_[clip] = std::move(c);
  return raw;
}

MixerAudioService::Clip MixerAudioService::Lookup(const std::string& clip, Chunk** out) {
  *out = nullptr;
  if (!ok_ || clip.empty()) return Clip::Missing;
  // Counted before the cache is searched, so a clip already loaded also survives the next scene
  // switch.
  uses_.Use(clip);
  if (auto it = chunks_.find(clip); it != chunks_.end()) {
    *out = it->second.get();
    // A null entry is an earlier failure: there is no second try until a scene switch drops the
    // entry.
    return *out ? Clip::Ready : Clip::Missing;
  }
  if (auto it = making_.find(clip); it != making_.end()) {
    if (!BackgroundWorker::Ready(it->second)) return Clip::Making;
    *out = Adopt(clip);
    return *out ? Clip::Ready : Clip::Missing;
  }
  const std::string path = dir_ + "/" + clip + ".json";
  try {
    nlohmann::json d = ReadSynthFile(path);
    if (IsTune(d)) {
      MakeLater(clip, std::move(d));
      return Clip::Making;
    }
    auto c = LoadChunk(clip, ToWav(SynthesizeFrom(d, path, rate_), 2), inPlace_);
    *out = c.get();
    chunks_[clip] = std::move(c);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wallward: %s\n", e.what());
    chunks_[clip] = nullptr;  // a broken clip is reported once
  }
  return *out ? Clip::Ready : Clip::Missing;
}

void MixerAudioService::Prepare(const std::string& clip) {
  if (!ok_ || clip.empty()) return;
  uses_.Use(clip);
  if (chunks_.count(clip) || making_.count(clip)) return;
  const std::string path = dir_ + "/" + clip + ".json";
  try {
    MakeLater(clip, ReadSynthFile(path));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wallward: %s\n", e.what());
    chunks_[clip] = nullptr;
  }
}

std::vector<std::string> MixerAudioService::loadedClips() const {
  std::vector<std::string> out;
  for (auto& [name, c] : chunks_)
    if (c) out.push_back(name);
  return out;
}

std::vector<unsigned char> MixerAudioService::SamplesOf(const std::string& clip) const {
  auto it = chunks_.find(clip);
  if (it == chunks_.end() || !it->second) return {};
  const Mix_Chunk* c = it->second->chunk;
  return {c->abuf, c->abuf + c->alen};
}

void MixerAudioService::OnEndOfFrame() {
  if (making_.empty()) return;
  // Names are gathered first because Adopt erases from making_, which would invalidate the loop's
  // iterator.
  std::vector<std::string> done;
  for (auto& [name, f] : making_)
    if (BackgroundWorker::Ready(f)) done.push_back(name);
  for (const std::string& name : done) Adopt(name);
  if (!done.empty()) StartWaiting();
}

void MixerAudioService::FinishPreparing() {
  while (!making_.empty()) Adopt(making_.begin()->first);
  StartWaiting();
}

// Goes through the queue in order and keeps entries whose clip is still in making_. The rest are
// started or, with a null clip or no channel to be had, dropped.
void MixerAudioService::StartWaiting() {
  std::vector<Waiting> still;
  for (Waiting& w : waiting_) {
    if (making_.count(w.clip)) {
      still.push_back(std::move(w));
      continue;
    }
    auto it = chunks_.find(w.clip);
    Chunk* c = it != chunks_.end() ? it->second.get() : nullptr;
    if (!c) continue;  // it could not be made
    int ch = Start(c, w.loops);
    if (ch < 0) continue;
    if (!w.source) {
      Mix_Volume(ch, w.volume);
      owners_[size_t(ch)] = nullptr;
      continue;
    }
    Mix_Volume(ch, MixVolume(*w.source, 1));
    owners_[size_t(ch)] = w.source;
    channels_[w.source] = ch;
    if (w.paused) {
      Mix_Pause(ch);
      // Start may have put the channel in held_ while the output is paused; taking it out keeps
      // the returning output from resuming a source the game paused.
      std::erase(held_, ch);
    }
  }
  waiting_ = std::move(still);
}

void MixerAudioService::Forget(const AudioSource* s) {
  std::erase_if(waiting_, [s](const Waiting& w) { return w.source == s; });
}

void MixerAudioService::OnSceneChanged() {
  if (!ok_) return;
  // Mix_FreeChunk halts the channels playing a chunk, so a sounding clip must be in keep before
  // the erasing below.
  std::set<std::string> keep = ClipsNamedBy(world());
  // A clip still sounding (a source that outlives its scene, a one-shot ringing out) stays.
  for (int ch = 0; ch < int(owners_.size()); ++ch)
    if (Mix_Playing(ch))
      for (auto& [name, c] : chunks_)
        if (c && c->chunk == Mix_GetChunk(ch)) keep.insert(name);
  std::vector<std::string> held;
  for (auto& [name, c] : chunks_) held.push_back(name);
  for (const std::string& name : uses_.Switch(held, keep)) chunks_.erase(name);
}

bool MixerAudioService::Preload(const std::string& clip) {
  Chunk* c = nullptr;
  if (Lookup(clip, &c) == Clip::Making) c = Adopt(clip);
  return c != nullptr;
}

int MixerAudioService::Start(Chunk* c, int loops) {
  int ch = Mix_PlayChannel(-1, c->chunk, loops);
  // Grows by 16 up to the limit: 32 becomes 48, and 240 becomes 256. At 256 the result stays -1
  // and the callers drop the play.
  if (ch < 0 && int(owners_.size()) < kMaxChannels) {
    // Every channel busy: a sound would be dropped silently, so make room.
    int n = Mix_AllocateChannels(std::min(kMaxChannels, int(owners_.size()) + 16));
    owners_.resize(size_t(n), nullptr);
    ch = Mix_PlayChannel(-1, c->chunk, loops);
  }
  if (ch >= 0 && outputPaused()) {
    // Started out of sight: it waits with the rest.
    Mix_Pause(ch);
    held_.push_back(ch);
  }
  return ch;
}

void MixerAudioService::SetOutputPaused(bool paused) {
  // A repeated pause would clear held_ and then find every channel paused already, leaving nothing
  // to resume.
  if (paused == outputPaused()) return;
  AudioService::SetOutputPaused(paused);
  if (!ok_) return;
  if (paused) {
    held_.clear();
    for (int ch = 0; ch < int(owners_.size()); ++ch)
      if (Mix_Playing(ch) && !Mix_Paused(ch)) {
        Mix_Pause(ch);
        held_.push_back(ch);
      }
  } else {
    for (int ch : held_) Mix_Resume(ch);
    held_.clear();
  }
}

int MixerAudioService::ChannelOf(const AudioSource& s) const {
  auto it = channels_.find(&s);
  if (it == channels_.end()) return -1;
  int ch = it->second;
  // owners_ decides: if A's sound on channel 3 ended and B took the channel, channels_ still says
  // 3 for A but owners_[3] is B, so A gets -1 and cannot halt or pause B's sound.
  return ch >= 0 && ch < int(owners_.size()) && owners_[size_t(ch)] == &s ? ch : -1;
}

void MixerAudioService::Play(AudioSource& s) {
  Stop(s);
  Chunk* c = nullptr;
  const Clip state = Lookup(s.clip, &c);
  // -1 loops without end, 0 plays once. The volume stays 0 because StartWaiting reads a source's
  // own volume when it starts.
  if (state == Clip::Making) waiting_.push_back({&s, s.clip, s.loop ? -1 : 0, 0, false});
  if (!c) return;
  int ch = Start(c, s.loop ? -1 : 0);
  if (ch < 0) return;
  Mix_Volume(ch, MixVolume(s, 1));
  owners_[size_t(ch)] = &s;
  channels_[&s] = ch;
}

void MixerAudioService::Stop(AudioSource& s) {
  int ch = ChannelOf(s);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    owners_[size_t(ch)] = nullptr;
  }
  channels_.erase(&s);
  Forget(&s);
}

void MixerAudioService::Pause(AudioSource& s) {
  for (Waiting& w : waiting_)
    if (w.source == &s) w.paused = true;
  if (int ch = ChannelOf(s); ch >= 0) {
    Mix_Pause(ch);
    std::erase(held_, ch);  // paused by the game: stays paused on return
  }
}

void MixerAudioService::Resume(AudioSource& s) {
  for (Waiting& w : waiting_)
    if (w.source == &s) w.paused = false;
  int ch = ChannelOf(s);
  if (ch < 0) return;
  // While the output is paused the channel only joins held_, at most once, and sounds when the
  // output returns.
  if (!outputPaused()) Mix_Resume(ch);
  else if (std::find(held_.begin(), held_.end(), ch) == held_.end()) held_.push_back(ch);
}

void MixerAudioService::PlayOneShot(AudioSource& s, const std::string& clip, float volume) {
  Chunk* c = nullptr;
  // The volume is fixed at this moment: the queued entry has no source, so later volume changes or
  // the end of the source do not touch it.
  if (Lookup(clip, &c) == Clip::Making) waiting_.push_back({nullptr, clip, 0, MixVolume(s, volume), false});
  if (!c) return;
  int ch = Start(c, 0);
  if (ch < 0) return;
  Mix_Volume(ch, MixVolume(s, volume));
  owners_[size_t(ch)] = nullptr;
}

void MixerAudioService::SourceChanged(AudioSource& s) {
  if (int ch = ChannelOf(s); ch >= 0) Mix_Volume(ch, MixVolume(s, 1));
}

bool MixerAudioService::IsPlaying(const AudioSource& s) const {
  // A play waiting for its clip counts as playing: the game asked for it and it will sound.
  for (const Waiting& w : waiting_)
    if (w.source == &s) return !w.paused && !outputPaused();
  int ch = ChannelOf(s);
  // Mix_Playing is also true for a paused channel, hence the second test.
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void MixerAudioService::OnObjectDestroyed(GameObject* object) {
  // One-shots have no source, so they ring on after their object is gone.
  std::erase_if(waiting_, [object](const Waiting& w) { return w.source && w.source->gameObject() == object; });
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->first->gameObject() == object) {
      int ch = it->second;
      if (ch >= 0 && ch < int(owners_.size()) && owners_[size_t(ch)] == it->first) {
        Mix_HaltChannel(ch);
        owners_[size_t(ch)] = nullptr;
      }
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerAudioService::channelCount() const { return int(owners_.size()); }

int MixerAudioService::playingCount() const { return ok_ ? Mix_Playing(-1) : 0; }

namespace {
const bool kRegistered = RegisterServiceInstaller("audio", 40, [](Engine& e, const AppOptions& o) {
  if (!o.headless) {
    std::string dir = (o.contentDir.empty() ? std::string(WALLWARD_CONTENT_DIR) : o.contentDir) + "/audio";
    auto mixer = std::make_unique<MixerAudioService>(dir);
    // Without a device the mixer is destroyed on leaving this block, and its destructor returns
    // early because ok_ is false.
    if (mixer->ok()) {
      e.AddService<AudioService>(std::move(mixer));
      return;
    }
  }
  // Headless, or no sound device: record what would have played.
  e.AddService<AudioService>(std::make_unique<RecordingAudioService>());
});
}  // namespace

}  // namespace ww
