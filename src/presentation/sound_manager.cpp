/*
 * Picks and plays a scene's music and plays the game's sound effects through three audio sources:
 * one for music, one for one-shot effects and one for fire and other loops. Awake creates the
 * sources and publishes the instance that the static calls go through; without an instance those
 * calls do nothing and the volume getters return 0. Start then chooses the track. As making a tune
 * takes time, the likely track is worked out earlier, by a hook that runs while the scene loads
 * and again in Awake, using the same rules as the real choice but without its random draw.
 */
#include "presentation/sound_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/global_value.h"
#include "core/level_rules.h"
#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/scene_manager.h"

namespace wallward {

namespace {
SoundManager* Current() { return SoundManager::Instance.get(); }

// Accepts a string only if the whole of it is an integer that fits an int: "12" gives 12, while
// "12a", "Menu" and a number too large give nothing. That is how level scenes are told from the
// others.
std::optional<int> ParseLevel(const std::string& s) {
  if (s.empty()) return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}
}  // namespace

void SoundManager::Awake() {
  // The newest manager takes over both instance pointers. The static calls find the sources
  // through Instance, so they play nothing before this has run.
  Instance = this;
  IBattleMusic::Instance = this;
  musicAudio = gameObject()->AddComponent<ww::AudioSource>();
  musicAudio->loop = true;
  if (GlobalValue::isMusic()) musicAudio->SetVolume(musicEnemyVolume);
  soundFx = gameObject()->AddComponent<ww::AudioSource>();
  soundFireFX = gameObject()->AddComponent<ww::AudioSource>();
  // The tune is made away from the frame (a tenth of a second and more); a loading
  // screen has usually had it made already, and this keeps it for the scene.
  if (auto* audio = ww::Engine::current().service<ww::AudioService>())
    audio->Prepare(ClipOf(ExpectedTrack(ww::scenes().activeSceneName())));
}

void SoundManager::OnDestroy() {
  // Destroyed objects leave only at the end of a frame, so the next scene's manager may already be
  // registered. Each pointer is therefore cleared only if it still names this one.
  if (Instance.get() == this) Instance = nullptr;
  if (IBattleMusic::Instance.get() == this) IBattleMusic::Instance = nullptr;
}

namespace {
// The choice that needs no draw; `level` is set when the scene is a level whose track is drawn.
std::optional<SoundManager::MusicChoice> FixedMusic(const std::string& sceneName, int& level) {
  using Track = SoundManager::Track;
  // Stays 0 unless the function returns nothing; callers may use it only in that case.
  level = 0;
  std::string lower = sceneName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Scene names are compared in lower case, so "Menu" and "menu" both match.
  if (lower == "logo" || lower == "menu" || lower == "memory") return SoundManager::MusicChoice{Track::Enemy1, false};
  auto parsed = ParseLevel(sceneName);
  // A scene that is neither listed above nor a number gets a default MusicChoice, and no level
  // rules are looked up for it.
  if (!parsed) return SoundManager::MusicChoice{};
  int n = *parsed;
  const std::string& music = RulesOfLevel(n).music;
  if (music == "Boss1") return SoundManager::MusicChoice{Track::Boss1, false};
  if (music == "Boss2") return SoundManager::MusicChoice{Track::Boss2, false};
  // The one fixed choice that also asks for the other victory sound, as the drawn Enemy3 in
  // ChooseMusic does.
  if (music == "Enemy3") return SoundManager::MusicChoice{Track::Enemy3, true};
  if (music == "Enemy2") return SoundManager::MusicChoice{Track::Enemy2, false};
  if (music == "Enemy1") return SoundManager::MusicChoice{Track::Enemy1, false};
  // The rules name none of the known tracks, so the caller draws one for this level.
  level = n;
  return std::nullopt;
}
}  // namespace

SoundManager::MusicChoice SoundManager::ChooseMusic(const std::string& sceneName, ww::Random& random) {
  int n = 0;
  if (auto fixed = FixedMusic(sceneName, n)) return *fixed;
  // The upper bound is exclusive, as the clip pick in PlaySfx also relies on, so r runs from 1 to
  // 10 and a 1 comes up one time in ten.
  int r = random.Range(1, 11);
  // Level 12 gets Enemy3 on a 1 and Enemy1 otherwise; level 13 falls back to Enemy2. From level
  // 250 on a 1 changes nothing, and parity alone decides.
  if (r == 1 && n <= 249) return {Track::Enemy3, true};
  return {n % 2 == 0 ? Track::Enemy1 : Track::Enemy2, false};
}

// The most likely result of ChooseMusic, found without using up a random number. It misses only
// when the draw gives Enemy3, and then the tune prepared is not the one played. The parity rule
// must stay the same in both functions.
SoundManager::Track SoundManager::ExpectedTrack(const std::string& sceneName) {
  int n = 0;
  if (auto fixed = FixedMusic(sceneName, n)) return fixed->track;
  return n % 2 == 0 ? Track::Enemy1 : Track::Enemy2;
}

// Maps a track to the name its clip has in a scene description. The names must match those
// registered in WW_COMPONENT(SoundManager) and the members ClipOf returns, or the loading hook
// would prepare another tune or none.
const char* SoundManager::FieldOfTrack(Track t) {
  switch (t) {
    case Track::Enemy1: return "musicEnemy1";
    case Track::Enemy2: return "musicEnemy2";
    case Track::Enemy3: return "musicEnemy3";
    case Track::Boss1: return "musicBoss1";
    case Track::Boss2: return "musicBoss2";
    case Track::None: break;
  }
  return "";
}

namespace {
// The sound manager's fields in a scene description, or null.
const ww::Json* SoundManagerIn(const ww::Json& objects) {
  // Also ends the recursion when an object's children are not an array.
  if (!objects.is_array()) return nullptr;
  for (const ww::Json& o : objects) {
    if (!o.is_object()) continue;
    // Searches depth first, an object's own components before its children, and returns the first
    // match. The pointer leads into the description itself, so it is valid only as long as that
    // is.
    if (auto c = o.find("components"); c != o.end() && c->is_array())
      for (const ww::Json& comp : *c)
        if (comp.is_object() && comp.value("type", "") == "SoundManager") return &comp;
    if (auto ch = o.find("children"); ch != o.end())
      if (const ww::Json* found = SoundManagerIn(*ch)) return found;
  }
  return nullptr;
}

// While a scene loads, its tune is made on the audio worker.
const bool kPrepareMusic =
    ww::SceneManager::AddLoadPreparer([](ww::Engine& engine, const std::string& scene, const ww::Json& description) {
      // The scene's objects do not exist yet, so the clip name is read from the raw description
      // and not through ClipOf. A scene without a sound manager is skipped, as is one that leaves
      // the field out; Awake still prepares the clip from the component's actual value.
      auto* audio = engine.service<ww::AudioService>();
      const ww::Json* fields =
          description.is_object() && description.contains("objects") ? SoundManagerIn(description["objects"]) : nullptr;
      if (!audio || !fields) return;
      auto clip = fields->find(SoundManager::FieldOfTrack(SoundManager::ExpectedTrack(scene)));
      if (clip != fields->end() && clip->is_string()) audio->Prepare(clip->get<std::string>());
    });
}  // namespace

const std::string& SoundManager::ClipOf(Track t) const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  switch (t) {
    case Track::Enemy1: return musicEnemy1;
    case Track::Enemy2: return musicEnemy2;
    case Track::Enemy3: return musicEnemy3;
    case Track::Boss1: return musicBoss1;
    case Track::Boss2: return musicBoss2;
    case Track::None: break;
  }
  return none;
}

void SoundManager::Start() {
  MusicChoice choice = ChooseMusic(ww::scenes().activeSceneName(), ww::random());
  if (choice.track == Track::None) return;
  // Victory plays soundVictoryPanel, so overwriting it here is enough to change the sound for the
  // rest of this manager's life.
  if (choice.swapVictorySound) soundVictoryPanel = soundVictoryPanel2;
  PlayMusic(ClipOf(choice.track), musicEnemyVolume);
}

float SoundManager::MusicVolume() {
  auto* s = Current();
  return s && s->musicAudio ? s->musicAudio->volume : 0.f;
}
void SoundManager::MusicVolume(float v) {
  if (auto* s = Current(); s && s->musicAudio) s->musicAudio->SetVolume(v);
}
float SoundManager::SoundVolume() {
  auto* s = Current();
  return s && s->soundFx ? s->soundFx->volume : 0.f;
}
void SoundManager::SoundVolume(float v) {
  if (auto* s = Current(); s && s->soundFx) s->soundFx->SetVolume(v);
}
float SoundManager::SoundVolumeFire() {
  auto* s = Current();
  return s && s->soundFireFX ? s->soundFireFX->volume : 0.f;
}
void SoundManager::SoundVolumeFire(float v) {
  if (auto* s = Current(); s && s->soundFireFX) s->soundFireFX->SetVolume(v);
}

void SoundManager::PlayMusic(const std::string& clip, float volume) {
  auto* s = Current();
  if (!s || !s->musicAudio || clip.empty()) return;
  // With music switched off the track still starts, at volume 0, so that MusicVolume can make it
  // heard later without a restart.
  s->musicAudio->SetVolume(GlobalValue::isMusic() ? volume : 0.f);
  s->musicAudio->clip = clip;
  s->musicAudio->loop = true;
  s->musicAudio->Play();
}

// Heard at the effect source's volume. No sound-switch test here: that volume is 0
// while sound is off.
void SoundManager::PlaySfx(const std::string& clip) {
  auto* s = Current();
  if (!s || !s->soundFx || clip.empty()) return;
  s->soundFx->PlayOneShot(clip, 1);
}

void SoundManager::PlaySfx(const std::string& clip, float volume) {
  // Unlike the overload without a volume, this one tests the sound switch, in PlayFactor.
  if (auto* s = Current()) s->PlayFactor(clip, volume);
}

// Uses the fire source and not the one-shot source, so it replaces a running fire loop, and
// StopFire pauses it too. The volume set here stays on the source afterwards.
void SoundManager::PlaySfx(const std::string& clip, float volume, bool loop) {
  auto* s = Current();
  if (!s || !s->soundFireFX || clip.empty() || !GlobalValue::isSound()) return;
  s->soundFireFX->clip = clip;
  s->soundFireFX->SetVolume(volume);
  s->soundFireFX->loop = loop;
  s->soundFireFX->Play();
}

void SoundManager::PlaySfx(const std::vector<std::string>& clips, float volume) {
  // Range needs at least one clip to choose from, and without a manager no random number is used
  // up.
  if (clips.empty() || !Current()) return;
  PlaySfx(clips[size_t(ww::random().Range(0, int(clips.size())))], volume);
}

void SoundManager::PlayFactor(const std::string& clip, float factor) {
  if (!soundFx || clip.empty() || !GlobalValue::isSound()) return;
  soundFx->PlayOneShot(clip, factor);  // heard at the source's volume times the factor
}

// The named effects below take two routes. Those with a factor are scaled to balance them against
// each other and test the sound switch; those through PlaySfx play at the full source volume and
// go through the current instance, not necessarily this object.
void SoundManager::ClickBut() { PlayFactor(soundClick, 0.3f); }
void SoundManager::NotEnoughCoinSound() { PlayFactor(soundNotEnoughCoin, 0.9f); }
void SoundManager::UseBoost() { PlayFactor(BTsoundUseBoost, 0.4f); }
void SoundManager::UpgradeSound() { PlayFactor(soundUpgrade, 0.3f); }
void SoundManager::Purchased() { PlaySfx(soundPurchased); }
void SoundManager::Victory() { PlayFactor(soundVictoryPanel, 0.6f); }
void SoundManager::Lose() { PlaySfx(soundLose); }
void SoundManager::Star1() { PlaySfx(soundStar1); }
void SoundManager::Star2() { PlaySfx(soundStar2); }
void SoundManager::Star3() { PlaySfx(soundStar3); }
void SoundManager::PlayBomb() { PlayFactor(soundBomb, 0.5f); }
void SoundManager::PlayExplosion() { PlayFactor(soundExplosion, 0.6f); }

void SoundManager::PlayFire() {
  if (!soundFireFX || soundFire.empty() || !GlobalValue::isSound()) return;
  soundFireFX->clip = soundFire;
  // Set on each start, because the looping PlaySfx and SoundVolumeFire change the volume of this
  // same source.
  soundFireFX->SetVolume(fireVolume);
  soundFireFX->loop = true;
  soundFireFX->Play();
}

void SoundManager::StopFire() {
  if (soundFireFX) soundFireFX->Pause();
}

void SoundManager::PauseMusic(bool isPause) {
  // Muting leaves the volume alone, so the music comes back at the level it had.
  if (musicAudio) musicAudio->SetMute(isPause);
}

// The field names double as keys in scene descriptions, and the loading hook looks up the music
// ones through FieldOfTrack, so a renamed track has to change in both places.
WW_COMPONENT(SoundManager) {
  t.Field("musicEnemy1", &SoundManager::musicEnemy1)
      .Field("musicEnemy2", &SoundManager::musicEnemy2)
      .Field("musicEnemy3", &SoundManager::musicEnemy3)
      .Field("musicEnemyVolume", &SoundManager::musicEnemyVolume)
      .Field("musicBoss1", &SoundManager::musicBoss1)
      .Field("musicBoss2", &SoundManager::musicBoss2)
      .Field("soundClick", &SoundManager::soundClick)
      .Field("soundLose", &SoundManager::soundLose)
      .Field("soundPurchased", &SoundManager::soundPurchased)
      .Field("soundUpgrade", &SoundManager::soundUpgrade)
      .Field("soundNotEnoughCoin", &SoundManager::soundNotEnoughCoin)
      .Field("soundVictoryPanel", &SoundManager::soundVictoryPanel)
      .Field("soundVictoryPanel2", &SoundManager::soundVictoryPanel2)
      .Field("soundStar1", &SoundManager::soundStar1)
      .Field("soundStar2", &SoundManager::soundStar2)
      .Field("soundStar3", &SoundManager::soundStar3)
      .Field("BTsoundUseBoost", &SoundManager::BTsoundUseBoost)
      .Field("soundBomb", &SoundManager::soundBomb)
      .Field("soundExplosion", &SoundManager::soundExplosion)
      .Field("soundFire", &SoundManager::soundFire)
      .Field("fireVolume", &SoundManager::fireVolume)
      .Field("soundGunFire", &SoundManager::soundGunFire)
      .Field("soundGunEletric", &SoundManager::soundGunEletric)
      .Op("ClickBut", &SoundManager::ClickBut)
      .Op("NotEnoughCoinSound", &SoundManager::NotEnoughCoinSound)
      .Op("UseBoost", &SoundManager::UseBoost)
      .Op("UpgradeSound", &SoundManager::UpgradeSound)
      .Op("Purchased", &SoundManager::Purchased)
      .Op("Victory", &SoundManager::Victory)
      .Op("Lose", &SoundManager::Lose)
      .Op("Star1", &SoundManager::Star1)
      .Op("Star2", &SoundManager::Star2)
      .Op("Star3", &SoundManager::Star3)
      .Op("PlayBomb", &SoundManager::PlayBomb)
      .Op("PlayExplosion", &SoundManager::PlayExplosion)
      .Op("PlayFire", &SoundManager::PlayFire)
      .Op("StopFire", &SoundManager::StopFire)
      .Op("PauseMusic", &SoundManager::PauseMusic);
}

// Plays again on each enabling, which suits pooled objects that are switched on and off. It needs
// a sound manager that is already awake; otherwise the sound is skipped.
void SfxOnEnable::OnEnable() { SoundManager::PlaySfx(clip, volume); }

WW_COMPONENT(SfxOnEnable) { t.Field("clip", &SfxOnEnable::clip).Field("volume", &SfxOnEnable::volume); }

}  // namespace wallward
