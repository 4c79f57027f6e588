/*
 * Walks the list of spawned enemies and shows a banner for a moment when it meets one whose object
 * name contains "[BOSS]". Update remembers in seen_ how far it has read and restarts the countdown
 * left_ at each boss. While left_ runs, Place derives the banner's size and opacity from it, and
 * at zero the banner object is switched off.
 */
#include "battle_ui/boss_banner.h"

#include <algorithm>
#include <string>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/time.h"
#include "platform/ui_widgets.h"
#include "waves/level_enemy_manager.h"

namespace wallward {

void BossBanner::OnEnable() {
  // Enemies that came out while the interface was hidden were announced or not then.
  if (const LevelEnemyManager* spawner = LevelEnemyManager::Instance.get())
    seen_ = std::min(seen_, spawner->listEnemySpawned.size());
}

void BossBanner::Place() {
  ww::GameObject* b = banner.get();
  if (!b) return;
  const float age = showTime - left_;
  const float grow = popTime > 0 ? std::clamp(age / popTime, 0.f, 1.f) : 1.f;
  // The banner grows from 0.6 to full size: halfway through popTime grow is 0.5 and the scale 0.8.
  const float s = 0.6f + 0.4f * grow;
  b->transform().setLocalScale(ww::Vec3{s, s, 1});
  if (auto* group = b->GetComponent<ww::CanvasGroup>())
    group->alpha = fadeTime > 0 && left_ < fadeTime ? std::max(0.f, left_ / fadeTime) : 1.f;
}

void BossBanner::Update() {
  if (const LevelEnemyManager* spawner = LevelEnemyManager::Instance.get()) {
    const auto& out = spawner->listEnemySpawned;
    for (; seen_ < out.size(); ++seen_) {
      const ww::GameObject* e = out[seen_].get();
      // A null entry is passed over for good, since seen_ moves on regardless.
      if (!e || e->name.find("[BOSS]") == std::string::npos) continue;
      ++announced_;
      left_ = showTime;
      if (banner) banner->SetActive(true);
    }
  }
  if (left_ <= 0) return;
  // Real time: the banner reads the same in a battle running slowed.
  left_ -= ww::Time::unscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    if (banner) banner->SetActive(false);
    return;
  }
  Place();
}

WW_COMPONENT(BossBanner) {
  t.Field("banner", &BossBanner::banner)
      .Field("showTime", &BossBanner::showTime)
      .Field("popTime", &BossBanner::popTime)
      .Field("fadeTime", &BossBanner::fadeTime);
}

}  // namespace wallward
