#include "platform/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/app_services.h"
#include "platform/audio_recording.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/synth.h"

namespace ww {

namespace {
constexpr int kMaxChannels = 256;
int MixVolume(const AudioSource& s, float scale) {
  if (s.mute) return 0;
  return int(std::lround(std::clamp(s.volume * scale, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

struct MixerAudioService::Chunk {
  std::vector<unsigned char> wav;
  Mix_Chunk* chunk = nullptr;
  ~Chunk() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

MixerAudioService::MixerAudioService(std::string audioDir, int channels) : dir_(std::move(audioDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wallward: no audio (%s)\n", SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "wallward: cannot open the audio device (%s)\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  ok_ = true;
  owners_.assign(size_t(Mix_AllocateChannels(channels)), nullptr);
}

MixerAudioService::~MixerAudioService() {
  if (!ok_) return;
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioService::HasClip(const std::string& clip) const {
  return !clip.empty() && std::filesystem::exists(dir_ + "/" + clip + ".json");
}

MixerAudioService::Chunk* MixerAudioService::Find(const std::string& clip) {
  if (!ok_ || clip.empty()) return nullptr;
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second.get();
  auto c = std::make_unique<Chunk>();
  try {
    int rate = 44100;
    Uint16 format;
    int ch;
    Mix_QuerySpec(&rate, &format, &ch);
    SynthClip s = SynthesizeFile(dir_ + "/" + clip + ".json", rate);
    c->wav = ToWav(s, 2);
    c->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(c->wav.data(), int(c->wav.size())), 1);
    if (!c->chunk) std::fprintf(stderr, "wallward: clip %s: %s\n", clip.c_str(), Mix_GetError());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wallward: %s\n", e.what());
  }
  Chunk* raw = c->chunk ? c.get() : nullptr;
  chunks_[clip] = raw ? std::move(c) : nullptr;  // a broken clip is reported once
  return raw;
}

bool MixerAudioService::Preload(const std::string& clip) { return Find(clip) != nullptr; }

int MixerAudioService::Start(Chunk* c, int loops) {
  int ch = Mix_PlayChannel(-1, c->chunk, loops);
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
  return ch >= 0 && ch < int(owners_.size()) && owners_[size_t(ch)] == &s ? ch : -1;
}

void MixerAudioService::Play(AudioSource& s) {
  Stop(s);
  Chunk* c = Find(s.clip);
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
}

void MixerAudioService::Pause(AudioSource& s) {
  if (int ch = ChannelOf(s); ch >= 0) {
    Mix_Pause(ch);
    std::erase(held_, ch);  // paused by the game: stays paused on return
  }
}

void MixerAudioService::Resume(AudioSource& s) {
  int ch = ChannelOf(s);
  if (ch < 0) return;
  if (!outputPaused()) Mix_Resume(ch);
  else if (std::find(held_.begin(), held_.end(), ch) == held_.end()) held_.push_back(ch);
}

void MixerAudioService::PlayOneShot(AudioSource& s, const std::string& clip, float volume) {
  Chunk* c = Find(clip);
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
  int ch = ChannelOf(s);
  return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}

void MixerAudioService::OnObjectDestroyed(GameObject* object) {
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
