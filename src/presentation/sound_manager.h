#pragma once
// Music and sound effects of one scene. Owns three sources it makes itself: music
// (looping), one-shot effects (overlapping on one source) and the fire loop. The
// scene's music is chosen from the scene's name; battles are named by level number.
#include <optional>
#include <string>
#include <vector>

#include "core/battle_contracts.h"
#include "platform/audio.h"
#include "platform/component.h"

namespace ww {
class Random;
}

namespace wallward {

class SoundManager : public ww::Component, public IBattleMusic {
 public:
  static inline ww::Ref<SoundManager> Instance;

  std::string musicEnemy1, musicEnemy2, musicEnemy3;
  float musicEnemyVolume = 0.5f;
  std::string musicBoss1, musicBoss2;
  std::string soundClick;
  std::string soundLose;
  std::string soundPurchased;
  std::string soundUpgrade;
  std::string soundNotEnoughCoin;
  std::string soundVictoryPanel;
  std::string soundVictoryPanel2;
  std::string soundStar1, soundStar2, soundStar3;
  ww::Ref<ww::AudioSource> musicAudio;
  ww::Ref<ww::AudioSource> soundFx;
  ww::Ref<ww::AudioSource> soundFireFX;
  std::string BTsoundUseBoost;
  std::string soundBomb, soundExplosion;
  std::string soundFire;
  float fireVolume = 0.3f;
  std::string soundGunFire, soundGunEletric;

  // Volumes of the current manager's sources (0 when there is none).
  static float MusicVolume();
  static void MusicVolume(float v);
  static float SoundVolume();
  static void SoundVolume(float v);
  static float SoundVolumeFire();
  static void SoundVolumeFire(float v);

  static void PlayMusic(const std::string& clip, float volume);
  static void PlaySfx(const std::string& clip);
  static void PlaySfx(const std::string& clip, float volume);
  static void PlaySfx(const std::string& clip, float volume, bool loop);
  static void PlaySfx(const std::vector<std::string>& clips, float volume);

  void ClickBut();
  void NotEnoughCoinSound();
  void UseBoost();
  void UpgradeSound();
  void Purchased();
  void Victory() override;
  void Lose() override;
  void Star1();
  void Star2();
  void Star3();
  void PlayBomb();
  void PlayExplosion();
  void PlayFire();
  void StopFire();
  void PauseMusic(bool isPause) override;

  // Which track a scene plays, and whether its victory uses the alternative sound.
  enum class Track { None, Enemy1, Enemy2, Enemy3, Boss1, Boss2 };
  struct MusicChoice {
    Track track = Track::None;
    bool swapVictorySound = false;
  };
  static MusicChoice ChooseMusic(const std::string& sceneName, ww::Random& random);
  // The track a scene will play, known before it opens and without a draw: where the
  // track is drawn, the one drawn nine times in ten (the other is made when drawn).
  static Track ExpectedTrack(const std::string& sceneName);
  // The field of the manager that names a track's clip ("musicBoss1" ...); empty for None.
  static const char* FieldOfTrack(Track t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const std::string& ClipOf(Track t) const;
  void PlayFactor(const std::string& clip, float factor);
};

// Plays one clip each time its object is switched on, through the scene's sound manager
// (so the player's sound switch holds): the sound of an effect object that shows itself,
// such as a booster's effect.
class SfxOnEnable : public ww::Component {
 public:
  std::string clip;
  float volume = 0.5f;

  void OnEnable() override;
};

}  // namespace wallward
